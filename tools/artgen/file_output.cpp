/*
 * Writes files only when their bytes differ from what is already on disk, and throws on a failed
 * write or read.
 */
#include "tools/artgen/file_output.h"

#include <QFile>
#include <stdexcept>

namespace
{

bool holds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Comparing sizes first avoids reading a file that cannot match. A missing or unreadable file
    // fails to open and so counts as different.
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

} // namespace

void writeIfChanged(const QString &path, const QByteArray &bytes)
{
    if (holds(path, bytes))
        return;
    QFile file(path);
    // Truncate keeps a shorter new content from leaving the old file's tail behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

void replaceIfChanged(const QString &fresh, const QString &path)
{
    QFile file(fresh);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + fresh.toStdString());
    const QByteArray bytes = file.readAll();
    file.close();
    // The fresh file is removed before the comparison, whether or not the target ends up
    // rewritten.
    file.remove();
    writeIfChanged(path, bytes);
}
