#include "gfx/outline_from_bitmap.h"

#include "gfx/dib_section.h"
#include "gfx/dib_section_region.h"
#include "gfx/region_bands.h"
#include "gfx/vector_clones.h"

#include <cstring>
#include <vector>

namespace
{
// kept[x] = 1 for a pixel of the row not of the colour, else 0; reads the row's pixels only.
MAPLORE_VECTOR_CLONES void markKept(std::uint8_t *kept, const std::uint8_t *row, int width,
                                    std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    for (int x = 0; x < width; ++x)
        kept[x] = (row[3 * x] != blue) | (row[3 * x + 1] != green) | (row[3 * x + 2] != red);
}

// The first x from `from` whose mark differs from `mark`, eight marks at a time where it can.
int runEnd(const std::uint8_t *kept, int from, int width, std::uint8_t mark)
{
    const std::uint64_t all = mark ? 0x0101010101010101ULL : 0;
    int x = from;
    for (std::uint64_t word; x + 8 <= width; x += 8) {
        std::memcpy(&word, kept + x, 8);
        if (word != all)
            break;
    }
    while (x < width && kept[x] == mark)
        ++x;
    return x;
}
} // namespace

QRegion outlineFromBitmap(const cDIBSection &dib, std::uint32_t transColor)
{
    const int width = dib.Width();
    const int height = dib.Height();
    const std::uint8_t *bits = dib.DIBSectionBitsPtr();
    if (bits == nullptr || width <= 0 || height <= 0)
        return QRegion();
    const std::uint8_t red = transColor & 0xFF;
    const std::uint8_t green = (transColor >> 8) & 0xFF;
    const std::uint8_t blue = (transColor >> 16) & 0xFF;
    const std::size_t stride = static_cast<std::size_t>(dib.BytesPerScanLine());

    // Each picture row is marked pixel by pixel, then becomes a band of the runs of kept pixels;
    // the builder joins equal neighbouring rows, which gives the region directly in its canonical
    // form. The art generator makes many outlines in a row, so the rectangles' storage is kept
    // between calls unless it grew large.
    thread_local std::vector<QRect> scratch;
    BandBuilder bands(&scratch);
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *row = bits + stride * static_cast<std::size_t>(height - 1 - y);
        markKept(kept.data(), row, width, blue, green, red);
        bands.beginBand(y, y + 1);
        for (int x = runEnd(kept.data(), 0, width, 0); x < width;) {
            const int end = runEnd(kept.data(), x, width, 1);
            bands.addSpan(x, end);
            x = runEnd(kept.data(), end, width, 0);
        }
        bands.endBand();
    }
    QRegion region = bands.region();
    if (scratch.capacity() > (std::size_t{1} << 20))
        std::vector<QRect>().swap(scratch);
    return region;
}

void cDIBSectionRegion::Create(const cDIBSection &cDib, std::uint32_t lTransColor)
{
    Destroy();
    m_region = outlineFromBitmap(cDib, lTransColor);
}
