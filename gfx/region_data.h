#pragma once

#include <QByteArray>
#include <QRegion>
#include <optional>

// The outline file (".rgn"): one region data block, little-endian 32-bit fields.
//   0 header size (32)   4 type (1 = rectangles)   8 rectangle count n   12 rectangle bytes (16 n)
//  16 bounds left, top, right, bottom (all 0 when n = 0)
//  32 + 16 i  rectangle i: left, top, right, bottom (right and bottom exclusive)
inline constexpr int kRegionHeaderSize = 32;
inline constexpr int kRegionRectSize = 16;

// Coordinates beyond this magnitude are refused when reading, so widths, heights and areas of
// the rectangles stay far inside int.
inline constexpr int kRegionCoordinateLimit = 1 << 27;

// The block for a region, rectangles in QRegion's banded order. The size must fit the format's
// 32-bit lengths: a region of more than about 134 million rectangles gives no block.
std::optional<QByteArray> regionData(const QRegion &region);

// The region a block describes, or none when the block does not form one: a header size below
// 32, a type other than 1, fewer bytes than the header size plus 16 n, a coordinate beyond the
// limit, or a set of rectangles far more complex than its size (see regionFromBoxes). The
// rectangles may come in any order and overlap; rectangles without area are ignored.
std::optional<QRegion> regionFromData(const char *data, std::size_t size);
