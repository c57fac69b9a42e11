#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes unless the file already holds exactly them, so that an unchanged picture
// keeps its time stamp and nothing built from it is rebuilt. Throws std::runtime_error naming
// the file when it cannot be written.
void writeIfChanged(const QString &path, const QByteArray &bytes);

// The same for a file already written elsewhere: moves `fresh` over `path` when they differ,
// else removes it.
void replaceIfChanged(const QString &fresh, const QString &path);
