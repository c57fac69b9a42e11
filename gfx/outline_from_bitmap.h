#pragma once

#include <QRegion>
#include <cstdint>

class cDIBSection;

// Every pixel of the bitmap not of colour transColor (red in the low byte, then green, then
// blue) inside, every pixel of it outside; (0, 0) is the picture's top-left corner. The pixel
// memory is read in place, row by row; the bytes that end a stored row are never read.
QRegion outlineFromBitmap(const cDIBSection &dib, std::uint32_t transColor);
