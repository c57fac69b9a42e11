#pragma once

// The libFuzzer entry points of the targets that read a file a user may copy between machines
// (scripts/fuzz.sh): each input is read as the whole file and as a copy cut short, as a copy
// that stopped part-way leaves it; the input's last byte says where. A target defines
// readFile(const QByteArray &) and includes this once.

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
void readFile(const QByteArray &bytes);
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt's SQL drivers are plugins, which need the application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    readFile(bytes);
    if (size > 1)
        readFile(bytes.left(static_cast<qsizetype>(size * data[size - 1] / 256)));
    return 0;
}
