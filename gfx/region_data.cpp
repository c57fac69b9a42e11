/*
 * Converts between a QRegion and the outline block laid out in the header. regionData writes the
 * header, bounding box and one record per rectangle in QRegion's order, making right and bottom
 * exclusive; regionFromData checks the header against the bytes present, keeps non-empty boxes
 * within the coordinate limit, and leaves union and banding to regionFromBoxes under a work limit
 * scaled to the box count.
 */
#include "gfx/region_data.h"

#include "gfx/region_bands.h"

#include <QtEndian>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
constexpr std::uint32_t kRectanglesType = 1;

void putInt(char *at, std::int32_t v)
{
    qToLittleEndian<std::int32_t>(v, at);
}

std::uint32_t unsignedAt(const char *data, std::size_t offset)
{
    return qFromLittleEndian<std::uint32_t>(data + offset);
}

std::int32_t signedAt(const char *data, std::size_t offset)
{
    return qFromLittleEndian<std::int32_t>(data + offset);
}

bool inLimit(std::int32_t v)
{
    return v >= -kRegionCoordinateLimit && v <= kRegionCoordinateLimit;
}
} // namespace

std::optional<QByteArray> regionData(const QRegion &region)
{
    const std::int64_t count = region.rectCount();
    // 64-bit arithmetic, so a huge count cannot wrap before the check.
    const std::int64_t size = kRegionHeaderSize + kRegionRectSize * count;
    if (size > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;

    QByteArray block(static_cast<qsizetype>(size), '\0');
    char *out = block.data();
    putInt(out + 0, kRegionHeaderSize);
    putInt(out + 4, static_cast<std::int32_t>(kRectanglesType));
    putInt(out + 8, static_cast<std::int32_t>(count));
    putInt(out + 12, static_cast<std::int32_t>(kRegionRectSize * count));
    if (count > 0) {
        const QRect bounds = region.boundingRect();
        putInt(out + 16, bounds.left());
        putInt(out + 20, bounds.top());
        // left + width makes QRect's inclusive edge exclusive: QRect(2,3,4,1) is stored as 2, 3,
        // 6, 4.
        putInt(out + 24, bounds.left() + bounds.width());
        putInt(out + 28, bounds.top() + bounds.height());
    }
    char *at = out + kRegionHeaderSize;
    std::int64_t written = 0;
    for (const QRect &r : region) {
        if (written == count)
            return std::nullopt; // the region changed its mind about its size
        putInt(at + 0, r.left());
        putInt(at + 4, r.top());
        putInt(at + 8, r.left() + r.width());
        putInt(at + 12, r.top() + r.height());
        at += kRegionRectSize;
        ++written;
    }
    if (written != count)
        return std::nullopt;
    return block;
}

std::optional<QRegion> regionFromData(const char *data, std::size_t size)
{
    if (data == nullptr || size < static_cast<std::size_t>(kRegionHeaderSize))
        return std::nullopt;
    // Fields are widened to 64 bits unsigned: a count of 0xFFFFFFFF needs about 68.7 billion bytes
    // and fails the size check.
    const std::uint64_t headerSize = unsignedAt(data, 0);
    const std::uint32_t type = unsignedAt(data, 4);
    const std::uint64_t count = unsignedAt(data, 8);
    // 64-bit sums of 32-bit fields cannot wrap; the count is trusted only once the bytes exist.
    if (headerSize < static_cast<std::uint64_t>(kRegionHeaderSize) || type != kRectanglesType ||
        headerSize + kRegionRectSize * count > size)
        return std::nullopt;

    std::vector<Box> boxes;
    // Bounded by the check above: each counted rectangle has its 16 bytes present.
    boxes.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kRegionHeaderSize + kRegionRectSize * i;
        const Box b{signedAt(data, at), signedAt(data, at + 4), signedAt(data, at + 8),
                    signedAt(data, at + 12)};
        // Rectangles without area are skipped before the limit test, so their coordinates never
        // reject the block.
        if (b.left >= b.right || b.top >= b.bottom)
            continue;
        if (!inLimit(b.left) || !inLimit(b.top) || !inLimit(b.right) || !inLimit(b.bottom))
            return std::nullopt;
        boxes.push_back(b);
    }
    // A file we wrote costs one unit per rectangle; leave ample room for hand-made overlaps.
    const std::size_t workLimit = 64 * boxes.size() + (std::size_t{1} << 22);
    // E.g. 1,000 boxes allow 64,000 + 4,194,304 units.
    return regionFromBoxes(std::move(boxes), workLimit);
}
