#include "gfx/dib_section.h"

#include "gfx/vector_clones.h"

#include "platform/error.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <thread>
#include <utility>
#include <vector>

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

// Round half to even for the small values of a pixel: adding and taking away 1.5 x 2^52 leaves
// the nearest whole number under the default rounding mode (the one roundHalfEven relies on too),
// without a library call in the innermost loop. Strict floating point keeps the pair.
inline double nearestEven(double v)
{
    constexpr double kMagic = 6755399441055744.0;
    return (v + kMagic) - kMagic;
}
// The blends of the resampling, N((1 - d) a + d b) for bytes a and b and a single-precision
// fraction d. When d is a whole multiple of 2^-24 (every fraction of a float position of 0.5 or
// more is, a float having 24 significant bits), (1 - d) a, d b and their sum all have exact
// double values, so the result is exactly N(a + d (b - a)): 32-bit integers with 24 bits of
// fraction give it, eight at a time. Other fractions take the double formula itself.
constexpr double kFractionScale = 16777216.0; // 2^24

// The fraction in 24-bit steps, or -1 when it is not a whole number of them.
std::int64_t fractionSteps(float d)
{
    const double scaled = static_cast<double>(d) * kFractionScale;
    return scaled == std::floor(scaled) ? static_cast<std::int64_t>(scaled) : -1;
}

// N(a + k (b - a) / 2^24), halves to even. The sum is below 2^32 (it is 2^24 times a value of
// 0 to 255); unsigned arithmetic wraps the negative step of b - a back into place.
inline std::uint8_t blendSteps(std::uint32_t a, std::uint32_t b, std::uint32_t k)
{
    const std::uint32_t sum = (a << 24) + k * (b - a);
    const std::uint32_t whole = sum >> 24;
    return static_cast<std::uint8_t>((sum + 0x7FFFFFu + (whole & 1u)) >> 24);
}

// N((1 - d) a + d b) as written, in double precision; the clamp never bites (a blend of bytes
// stays within them) but costs nothing.
inline std::uint8_t blendDouble(double a, double b, double d)
{
    const int v = static_cast<int>(nearestEven((1.0 - d) * a + d * b));
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// One fraction for a whole row of bytes: the vertical step.
MAPLORE_VECTOR_CLONES void blendRows(std::uint8_t *__restrict out, const std::uint8_t *__restrict a,
                                     const std::uint8_t *__restrict b, std::uint32_t steps,
                                     std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = blendSteps(a[i], b[i], steps);
}

void blendRowsDouble(std::uint8_t *out, const std::uint8_t *a, const std::uint8_t *b, float d,
                     std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = blendDouble(a[i], b[i], d);
}

// A fraction of its own for each destination byte, whose two neighbours are picked out of a
// blended row: the horizontal step.
MAPLORE_VECTOR_CLONES void blendPicked(std::uint8_t *__restrict out,
                                       const std::uint32_t *__restrict row,
                                       const std::int32_t *__restrict at,
                                       const std::uint32_t *__restrict steps, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = blendSteps(row[at[i]], row[at[i] + 3], steps[i]);
}

MAPLORE_VECTOR_CLONES void widen(std::uint32_t *__restrict out, const std::uint8_t *__restrict in,
                                 std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = in[i];
}
} // namespace

int bytesPerScanLine(int width)
{
    const std::int64_t bytes = (static_cast<std::int64_t>(width) * 3 + 3) & ~std::int64_t{3};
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
    const std::int64_t imageSize =
        static_cast<std::int64_t>(bytesPerScanLine(lWidth)) * static_cast<std::int64_t>(lHeight);
    if (imageSize > std::numeric_limits<std::int32_t>::max() ||
        imageSize < std::numeric_limits<std::int32_t>::min())
        raiseOverflow();
    m_bits.reset();
    m_width = lWidth;
    m_height = lHeight;
    if (lWidth <= 0 || lHeight <= 0)
        return false;
    m_bits.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(imageSize)]());
    hDib = this->hDib();
    return hDib != 0;
}

bool cDIBSection::Create(int lWidth, int lHeight)
{
    ClearUp();
    quintptr handle = 0;
    return CreateDIB(lWidth, lHeight, handle);
}

void cDIBSection::CreateFromPicture(const QImage &picThis)
{
    if (!Create(picThis.width(), picThis.height()))
        return;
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
    return QImage(m_bits.get(), m_width, m_height, BytesPerScanLine(), QImage::Format_BGR888);
}

QImage cDIBSection::hdc() const
{
    return storedRows().mirrored(false, true);
}

void cDIBSection::writeTopDown(const QImage &picture)
{
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    const int rows = std::min(bgr.height(), m_height);
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(bgr.width(), m_width)) * 3;
    const std::size_t stride = static_cast<std::size_t>(BytesPerScanLine());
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
        p.drawImage(QPoint(0, 0), lhDC, QRect(lSrcLeft, lSrcTop, area.width(), area.height()));
    }
    if (mode != QPainter::CompositionMode_Source) {
        QImage current = hdc().convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&current);
            p.setCompositionMode(mode);
            p.drawImage(QPoint(0, 0), area);
        }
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
    lhDC.drawImage(QPoint(lDestLeft, lDestTop), hdc(), QRect(lSrcLeft, lSrcTop, w, h));
    lhDC.restore();
}

void cDIBSection::RandomiseBits(bool bGray, RandomSource &random)
{
    if (!m_bits)
        return;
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
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = v;
            }
        }
        return;
    }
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
    if (!result->Create(lNewWidth, lNewHeight))
        return nullptr;
    if (!m_bits)
        return result;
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
    const float xScale = static_cast<float>(static_cast<double>(sw - 1) / dw);
    const float yScale = static_cast<float>(static_cast<double>(sh - 1) / dh);
    const std::size_t srcStride = static_cast<std::size_t>(BytesPerScanLine());
    const std::size_t dstStride = static_cast<std::size_t>(destination.BytesPerScanLine());

    // Where each destination byte samples: the byte of its left neighbour in a blended row and
    // its fraction. A source one pixel wide has no right neighbour; its edge pixel is repeated
    // after the row (the fraction is 0 then anyway). Columns whose fraction is not a whole
    // number of 24-bit steps are redone afterwards with the double formula.
    const std::size_t outBytes = static_cast<std::size_t>(dw) * 3;
    std::vector<std::int32_t> leftByte(outBytes);
    std::vector<std::uint32_t> steps(outBytes);
    std::vector<std::pair<int, float>> oddColumns; // column, fraction
    for (int x = 0; x < dw; ++x) {
        const float fx = xScale * static_cast<float>(x);
        const int ix = std::min(static_cast<int>(std::floor(fx)), sw - 1);
        const float dx = fx - static_cast<float>(ix);
        const std::int64_t k = fractionSteps(dx);
        if (k < 0 || k >= (std::int64_t{1} << 24))
            oddColumns.emplace_back(x, dx);
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c);
            leftByte[i] = 3 * ix + c;
            steps[i] = k < 0 || k >= (std::int64_t{1} << 24) ? 0 : static_cast<std::uint32_t>(k);
        }
    }

    // The vertical step of a source column depends on the row only, not on the destination
    // column: it is worked out once per row for the whole source row, and the horizontal step
    // reads it back. Its results are whole numbers 0 to 255, so bytes hold them. Every loop
    // runs over plain arrays, which the compiler vectorises.
    const std::size_t rowBytes = static_cast<std::size_t>(sw) * 3;
    const auto rows = [&](int firstRow, int endRow) {
        std::vector<std::uint8_t> blended(rowBytes + 3);
        std::vector<std::uint32_t> wide(rowBytes + 3);
        for (int y = firstRow; y < endRow; ++y) {
            const float fy = yScale * static_cast<float>(y);
            const int iy = std::min(static_cast<int>(std::floor(fy)), sh - 1);
            const float dy = fy - static_cast<float>(iy);
            const std::uint8_t *row0 = m_bits.get() + srcStride * static_cast<std::size_t>(iy);
            const std::uint8_t *row1 =
                m_bits.get() + srcStride * static_cast<std::size_t>(std::min(iy + 1, sh - 1));
            const std::int64_t k = fractionSteps(dy);
            if (k < 0 || k >= (std::int64_t{1} << 24))
                blendRowsDouble(blended.data(), row0, row1, dy, rowBytes);
            else
                blendRows(blended.data(), row0, row1, static_cast<std::uint32_t>(k), rowBytes);
            std::memcpy(blended.data() + rowBytes, blended.data() + rowBytes - 3, 3);

            widen(wide.data(), blended.data(), rowBytes + 3);
            std::uint8_t *dst = destination.m_bits.get() + dstStride * static_cast<std::size_t>(y);
            blendPicked(dst, wide.data(), leftByte.data(), steps.data(), outBytes);
            for (const auto &[x, dx] : oddColumns) {
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i =
                        static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c);
                    const std::size_t at = static_cast<std::size_t>(leftByte[i]);
                    dst[i] = blendDouble(blended[at], blended[at + 3], dx);
                }
            }
        }
    };

    // Rows are independent: a large picture is shared out among the processor's cores (as Qt's
    // own smooth scaling does); each part writes only its own rows.
    constexpr std::int64_t kPixelsPerThread = 1 << 18;
    const std::int64_t pixels = static_cast<std::int64_t>(dw) * dh;
    const int threads = static_cast<int>(std::clamp<std::int64_t>(
        std::min<std::int64_t>(pixels / kPixelsPerThread,
                               std::max(1u, std::thread::hardware_concurrency())),
        1, 8));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(rows, static_cast<int>(static_cast<std::int64_t>(dh) * t / threads),
                             static_cast<int>(static_cast<std::int64_t>(dh) * (t + 1) / threads));
    rows(0, dh / threads);
    for (std::thread &helper : helpers)
        helper.join();
}
