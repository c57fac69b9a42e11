#include "gfx/outline_from_bitmap.h"

#include "gfx/dib_section.h"
#include "gfx/dib_section_region.h"
#include "gfx/region_bands.h"

#include <vector>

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

    // Each picture row becomes a band of the runs of kept pixels; the builder joins equal
    // neighbouring rows, which gives the region directly in its canonical form. The art
    // generator makes many outlines in a row, so the rectangles' storage is kept between calls
    // unless it grew large.
    thread_local std::vector<QRect> scratch;
    BandBuilder bands(&scratch);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *row = bits + stride * static_cast<std::size_t>(height - 1 - y);
        const auto kept = [row, red, green, blue](int x) {
            return (row[3 * x] != blue) | (row[3 * x + 1] != green) | (row[3 * x + 2] != red);
        };
        bands.beginBand(y, y + 1);
        int x = 0;
        while (x < width) {
            while (x < width && !kept(x))
                ++x;
            if (x == width)
                break;
            const int start = x;
            while (x < width && kept(x))
                ++x;
            bands.addSpan(start, x);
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
