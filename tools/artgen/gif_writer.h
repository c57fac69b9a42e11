#pragma once

#include <QImage>
#include <QString>

// The picture as a GIF, encoded by giflib. Pictures of up to 256 colours keep them exactly;
// others get a median-cut palette of 256.
QByteArray encodeGif(const QImage &image);

// Writes it to a file (unless the file holds the same bytes already). Throws
// std::runtime_error naming the file on failure.
void writeGif(const QImage &image, const QString &path);
