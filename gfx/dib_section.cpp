/*
 * Implements cDIBSection. m_bits owns bottom-up BGR rows created by Create or CreateDIB, and sizes
 * past 32 bits raise the overflow error. LoadPictureBlt copies a QImage area in, combining it by a
 * raster op, and writes it through writeTopDown. PaintPicture draws out through hdc(), a flipped
 * copy of storedRows(). RandomiseBits and Resample work on the bytes directly.
 */
#include "gfx/dib_section.h"

#include "platform/error.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace
{
QString dibSource()
{
    return programName() + QStringLiteral(".cDIBSection");
}

[[noreturn]] void raiseOverflow()
{
    raiseError(kErrOverflow, dibSource(), QStringLiteral("Overflow"));
}

// An unknown eRop sets known to false, and both callers then do nothing.
QPainter::CompositionMode compositionFor(std::uint32_t eRop, bool &known)
{
    known = true;
    switch (eRop) {
    case cDIBSection::kSrcCopy:
        return QPainter::CompositionMode_Source;
    case cDIBSection::kSrcPaint:
        return QPainter::RasterOp_SourceOrDestination;
    case cDIBSection::kSrcAnd:
        return QPainter::RasterOp_SourceAndDestination;
    case cDIBSection::kSrcInvert:
        return QPainter::RasterOp_SourceXorDestination;
    default:
        known = false;
        return QPainter::CompositionMode_Source;
    }
}

// N((1 - d) a + d b): the nearest whole number, halves to even, worked out in double precision
// from a single-precision fraction.
double blend(double a, double b, float d)
{
    const double fraction = static_cast<double>(d);
    return roundHalfEven((1.0 - fraction) * a + fraction * b);
}
} // namespace

int bytesPerScanLine(int width)
{
    // Adds 3 and clears the two low bits. Width 5 gives 15+3 = 18, then 16; width 4 gives 15, then
    // 12.
    const std::int64_t bytes = (static_cast<std::int64_t>(width) * 3 + 3) & ~std::int64_t{3};
    // A negative width can give a negative count, so both bounds are checked.
    if (bytes > std::numeric_limits<std::int32_t>::max() ||
        bytes < std::numeric_limits<std::int32_t>::min())
        raiseOverflow();
    return static_cast<int>(bytes);
}

int cDIBSection::BytesPerScanLine() const
{
    return bytesPerScanLine(Width());
}

bool cDIBSection::CreateDIB(int lWidth, int lHeight, quintptr &hDib)
{
    hDib = 0;
    // The overflow check comes before any state changes.
    const std::int64_t imageSize =
        static_cast<std::int64_t>(bytesPerScanLine(lWidth)) * static_cast<std::int64_t>(lHeight);
    if (imageSize > std::numeric_limits<std::int32_t>::max() ||
        imageSize < std::numeric_limits<std::int32_t>::min())
        raiseOverflow();
    m_bits.reset();
    // The size is stored even when creation fails; Width() and Height() still report 0 while
    // m_bits is null.
    m_width = lWidth;
    m_height = lHeight;
    if (lWidth <= 0 || lHeight <= 0)
        return false;
    // nothrow new yields null on failure, which makes hDib 0 and the result false; the trailing ()
    // zero-fills the memory, so it starts black.
    m_bits.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(imageSize)]());
    hDib = this->hDib();
    return hDib != 0;
}

bool cDIBSection::Create(int lWidth, int lHeight)
{
    // Any earlier memory is freed before the new size is made.
    ClearUp();
    quintptr handle = 0;
    return CreateDIB(lWidth, lHeight, handle);
}

void cDIBSection::CreateFromPicture(const QImage &picThis)
{
    if (!Create(picThis.width(), picThis.height()))
        return;
    // The -1 width and height mean the whole of this bitmap's own size.
    LoadPictureBlt(picThis, 0, 0, -1, -1, kSrcCopy);
}

void cDIBSection::ClearUp()
{
    m_bits.reset();
}

QImage cDIBSection::storedRows() const
{
    if (!m_bits)
        return QImage();
    // This QImage wraps m_bits directly and lives only as long as that memory.
    return QImage(m_bits.get(), m_width, m_height, BytesPerScanLine(), QImage::Format_BGR888);
}

QImage cDIBSection::hdc() const
{
    // mirrored() returns a new image, so the result is a top-first copy independent of m_bits.
    return storedRows().mirrored(false, true);
}

void cDIBSection::writeTopDown(const QImage &picture)
{
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    // Copies at most the overlapping rows and columns.
    const int rows = std::min(bgr.height(), m_height);
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(bgr.width(), m_width)) * 3;
    const std::size_t stride = static_cast<std::size_t>(BytesPerScanLine());
    // Picture row y goes to stored row m_height-1-y; with height 10, the top row lands in stored
    // row 9.
    for (int y = 0; y < rows; ++y)
        std::memcpy(m_bits.get() + stride * static_cast<std::size_t>(m_height - 1 - y),
                    bgr.constScanLine(y), rowBytes);
}

void cDIBSection::LoadPictureBlt(const QImage &lhDC, int lSrcLeft, int lSrcTop, int lSrcWidth,
                                 int lSrcHeight, std::uint32_t eRop)
{
    bool known = false;
    const QPainter::CompositionMode mode = compositionFor(eRop, known);
    if (!m_bits || !known)
        return;
    const int w = lSrcWidth < 0 ? m_width : lSrcWidth;
    const int h = lSrcHeight < 0 ? m_height : lSrcHeight;
    // Outside the source the copy is black, as the area of a context beyond its bitmap.
    QImage area(std::min(w, m_width), std::min(h, m_height), QImage::Format_RGB32);
    area.fill(Qt::black);
    {
        QPainter p(&area);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Parts of the requested rect lying outside lhDC keep the black fill.
        p.drawImage(QPoint(0, 0), lhDC, QRect(lSrcLeft, lSrcTop, area.width(), area.height()));
    }
    if (mode != QPainter::CompositionMode_Source) {
        // Non-copy operations combine the area with the current contents, read back top-first.
        QImage current = hdc().convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&current);
            p.setCompositionMode(mode);
            p.drawImage(QPoint(0, 0), area);
        }
        // Only the area's size is written back, from the top-left corner.
        area = current.copy(0, 0, area.width(), area.height());
    }
    writeTopDown(area);
}

void cDIBSection::PaintPicture(QPainter &lhDC, int lDestLeft, int lDestTop, int lDestWidth,
                               int lDestHeight, int lSrcLeft, int lSrcTop, std::uint32_t eRop) const
{
    bool known = false;
    const QPainter::CompositionMode mode = compositionFor(eRop, known);
    if (!m_bits || !known)
        return;
    const int w = lDestWidth < 0 ? m_width : lDestWidth;
    const int h = lDestHeight < 0 ? m_height : lDestHeight;
    lhDC.save();
    lhDC.setCompositionMode(mode);
    // hdc() is top-first, so lSrcTop counts from the picture's top.
    lhDC.drawImage(QPoint(lDestLeft, lDestTop), hdc(), QRect(lSrcLeft, lSrcTop, w, h));
    lhDC.restore();
}

void cDIBSection::RandomiseBits(bool bGray, RandomSource &random)
{
    if (!m_bits)
        return;
    // The source is reseeded on every call.
    random.reseed();
    const std::size_t stride = static_cast<std::size_t>(BytesPerScanLine());
    const auto draw = [&random] {
        return static_cast<std::uint8_t>(roundHalfEven(random.uniform() * 255.0));
    };
    if (bGray) {
        for (int y = 0; y < m_height; ++y) {
            std::uint8_t *row = m_bits.get() + stride * static_cast<std::size_t>(y);
            for (int x = 0; x < m_width; ++x) {
                const std::uint8_t v = draw();
                // Grey uses one draw per pixel, written to all three bytes.
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = v;
            }
        }
        return;
    }
    // Colour pixels are drawn column by column with green before red. Changing this order changes
    // which value lands where for a given seed.
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            std::uint8_t *pixel = m_bits.get() + stride * static_cast<std::size_t>(y) + 3 * x;
            pixel[0] = 0;
            pixel[1] = draw();
            pixel[2] = draw();
        }
    }
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(int lNewHeight, int lNewWidth) const
{
    auto result = std::make_unique<cDIBSection>();
    // Create fails for non-positive sizes or failed memory, so no bitmap is returned.
    if (!result->Create(lNewWidth, lNewHeight))
        return nullptr;
    // An empty source leaves the new bitmap black.
    if (!m_bits)
        return result;
    // At the same size the rows are copied byte for byte, padding included.
    if (lNewWidth == m_width && lNewHeight == m_height)
        std::memcpy(result->m_bits.get(), m_bits.get(),
                    static_cast<std::size_t>(BytesPerScanLine()) *
                        static_cast<std::size_t>(m_height));
    else
        ResampleInto(*result);
    return result;
}

void cDIBSection::ResampleInto(cDIBSection &destination) const
{
    const int sw = m_width, sh = m_height;
    const int dw = destination.m_width, dh = destination.m_height;
    // The scale is (sw-1)/dw. With sw 5 and dw 2 it is 2.0, so destination x 0 and 1 read source x
    // 0 and 2.
    const float xScale = static_cast<float>(static_cast<double>(sw - 1) / dw);
    const float yScale = static_cast<float>(static_cast<double>(sh - 1) / dh);
    const std::size_t srcStride = static_cast<std::size_t>(BytesPerScanLine());
    const std::size_t dstStride = static_cast<std::size_t>(destination.BytesPerScanLine());
    const auto source = [&](int x, int y, int c) {
        return static_cast<double>(
            m_bits[srcStride * static_cast<std::size_t>(y) + 3 * static_cast<std::size_t>(x) +
                   static_cast<std::size_t>(c)]);
    };

    for (int y = 0; y < dh; ++y) {
        const float fy = yScale * static_cast<float>(y);
        const int iy = static_cast<int>(std::floor(fy));
        const float dy = fy - static_cast<float>(iy);
        // A source one pixel high (or wide) has no second neighbour: its edge is repeated,
        // with a fraction of 0.
        const int iy1 = std::min(iy + 1, sh - 1);
        std::uint8_t *row = destination.m_bits.get() + dstStride * static_cast<std::size_t>(y);
        for (int x = 0; x < dw; ++x) {
            const float fx = xScale * static_cast<float>(x);
            const int ix = static_cast<int>(std::floor(fx));
            const float dx = fx - static_cast<float>(ix);
            const int ix1 = std::min(ix + 1, sw - 1);
            for (int c = 0; c < 3; ++c) {
                // Blends vertically first, then horizontally; blend rounds half-even at each
                // stage, so the value is rounded twice.
                const double left = blend(source(ix, iy, c), source(ix, iy1, c), dy);
                const double right = blend(source(ix1, iy, c), source(ix1, iy1, c), dy);
                row[3 * static_cast<std::size_t>(x) + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(std::clamp(blend(left, right, dx), 0.0, 255.0));
            }
        }
    }
}
