#pragma once

#include "platform/random_source.h"

#include <QImage>
#include <QPainter>
#include <QtGlobal>
#include <cstdint>
#include <memory>

// A 24-bit bitmap whose pixel memory the program addresses directly: 3 bytes per pixel in the
// order blue, green, red; rows of BytesPerScanLine() bytes (3 x width rounded up to a multiple
// of 4, the tail of a row belongs to no pixel), stored bottom-up: stored row 0 is the picture's
// bottom row. New memory is black.
//
// Drawing contexts map to Qt this way: the context to copy from is a QImage (hdc() gives this
// bitmap as one), the context to draw onto is a QPainter. eRop takes the raster operations
// below; the class itself only ever uses the plain copy.
//
// CopyToClipboard shows a message box, so it is defined in the window library; everything else
// is plain code the art generator uses without widgets.
class cDIBSection
{
public:
    static constexpr std::uint32_t kSrcCopy = 0xCC0020;
    static constexpr std::uint32_t kSrcPaint = 0xEE0086;  // source OR destination
    static constexpr std::uint32_t kSrcAnd = 0x8800C6;    // source AND destination
    static constexpr std::uint32_t kSrcInvert = 0x660046; // source XOR destination

    cDIBSection() = default;
    ~cDIBSection() { ClearUp(); }
    cDIBSection(const cDIBSection &) = delete;
    cDIBSection &operator=(const cDIBSection &) = delete;

    // Puts a copy of the picture on the clipboard. bAsDIB only explains in a message box that
    // it cannot be done and gives False. True when the clipboard took the picture.
    bool CopyToClipboard(bool bAsDIB);

    // Makes new black pixel memory of that size; hDib receives its handle (0 on failure).
    // There is no device to be compatible with: the memory is device-independent anyway.
    // A byte count past 32 bits raises the overflow error (6).
    bool CreateDIB(int lWidth, int lHeight, quintptr &hDib);
    // This object at the picture's size holding a copy of it; stops quietly when it cannot.
    void CreateFromPicture(const QImage &picThis);
    // An empty (black) bitmap of that size. False for a size of 0 or less or when the memory
    // cannot be had; a byte count past 32 bits raises the overflow error (6).
    bool Create(int lWidth, int lHeight);

    int BytesPerScanLine() const;
    // The size of the bitmap held; 0 while the object holds none.
    int Width() const { return m_bits ? m_width : 0; }
    int Height() const { return m_bits ? m_height : 0; }

    // Copies the area (lSrcLeft, lSrcTop, width, height) of lhDC to the top-left corner of this
    // bitmap; a negative width or height means this bitmap's own.
    void LoadPictureBlt(const QImage &lhDC, int lSrcLeft = 0, int lSrcTop = 0, int lSrcWidth = -1,
                        int lSrcHeight = -1, std::uint32_t eRop = kSrcCopy);
    // Draws the area (lSrcLeft, lSrcTop, width, height) of this bitmap at (lDestLeft,
    // lDestTop) of lhDC; a negative width or height means this bitmap's own.
    void PaintPicture(QPainter &lhDC, int lDestLeft = 0, int lDestTop = 0, int lDestWidth = -1,
                      int lDestHeight = -1, int lSrcLeft = 0, int lSrcTop = 0,
                      std::uint32_t eRop = kSrcCopy) const;

    // The bitmap as a picture (a copy, top row first), to copy from or to show; null when empty.
    QImage hdc() const;
    // A handle that names this bitmap while it exists; 0 when the object holds none.
    quintptr hDib() const { return reinterpret_cast<quintptr>(m_bits.get()); }
    std::uint8_t *DIBSectionBitsPtr() { return m_bits.get(); }
    const std::uint8_t *DIBSectionBitsPtr() const { return m_bits.get(); }

    // Random pixels: bGray gives grey ones (one draw each), else blue 0 and random green and
    // red. The program's source is reseeded first; tests hand in a fixed one.
    void RandomiseBits(bool bGray, RandomSource &random = programRandom());
    void ClearUp();

    // A new bitmap of the given size (height first) holding this one resized by bilinear
    // interpolation, or none when it cannot be made. A source less than 2 pixels wide or high
    // repeats its edge pixels; an empty source gives a black bitmap.
    std::unique_ptr<cDIBSection> Resample(int lNewHeight, int lNewWidth) const;

private:
    void ResampleInto(cDIBSection &destination) const;
    // This bitmap's pixels seen as a picture lying upside down (stored row 0 first).
    QImage storedRows() const;
    void writeTopDown(const QImage &picture);

    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<std::uint8_t[]> m_bits;
};

// The bytes of one row for a width: 3 x width rounded up to a multiple of 4. Raises the overflow
// error (6) when that passes 32 bits.
int bytesPerScanLine(int width);
