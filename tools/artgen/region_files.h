#pragma once

#include <QImage>
#include <QString>

// Writes the outline file of a picture the way the game's toolkit makes outlines: every pixel
// not of the transparent colour belongs to the outline (cDIBSectionRegion Create, then Save).
void saveOutline(const QImage &picture, QRgb transparent, const QString &path);
