// libFuzzer target for the settings file reader: any bytes give a file that can be read and
// written, never a crash or an out-of-bounds read. A value written is read back the same from
// the written bytes, and no other entry changes. Built and run by scripts/fuzz.sh.
#include "platform/ini_file.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace
{
QString text(FuzzedDataProvider &input)
{
    return QString::fromStdString(input.ConsumeRandomLengthString(64));
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString section = text(input);
    const QString key = text(input);
    const QString value = text(input);
    const QString otherSection = text(input);
    const QString otherKey = text(input);
    const std::string rest = input.ConsumeRemainingBytesAsString();

    IniFile file(QByteArray::fromStdString(rest));
    const std::optional<QString> otherBefore = file.value(otherSection, otherKey);

    if (IniFile::decodeValue(IniFile::encodeValue(value)) != value)
        std::abort();

    file.setValue(section, key, value);
    const QByteArray written = file.bytes();
    const IniFile again(written);
    if (again.value(section, key) != value)
        std::abort();
    if (!(sameName(section, otherSection) && sameName(key, otherKey)) &&
        again.value(otherSection, otherKey) != otherBefore)
        std::abort();
    if (again.bytes() != written)
        std::abort();
    return 0;
}
