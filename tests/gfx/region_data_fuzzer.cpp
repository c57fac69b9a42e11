// libFuzzer target for the outline file reader: any bytes must give a region or none, never a
// crash, an out-of-bounds read, an overflow or an oversized allocation. A region that is read
// must be written back and read again unchanged. Built and run by scripts/fuzz.sh.
#include "gfx/region_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<QRegion> region =
        regionFromData(reinterpret_cast<const char *>(data), size);
    if (!region)
        return 0;
    for (const QRect &r : *region) {
        if (r.isEmpty() || r.left() < -kRegionCoordinateLimit ||
            r.right() >= kRegionCoordinateLimit || r.top() < -kRegionCoordinateLimit ||
            r.bottom() >= kRegionCoordinateLimit)
            std::abort();
    }
    const std::optional<QByteArray> block = regionData(*region);
    if (!block)
        std::abort();
    const std::optional<QRegion> again =
        regionFromData(block->constData(), static_cast<std::size_t>(block->size()));
    if (!again || *again != *region || again->rectCount() != region->rectCount())
        std::abort();
    return 0;
}
