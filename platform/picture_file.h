#pragma once

#include <QImage>
#include <QString>

// Reads a picture file (GIF, JPEG) from a full path. A missing file raises the platform's
// file error; a file that is not a readable picture raises kErrBadPicture. Both name the file.
QImage loadPicture(const QString &path);
