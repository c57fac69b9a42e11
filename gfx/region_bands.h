#pragma once

#include <QRegion>
#include <cstddef>
#include <optional>
#include <vector>

// A horizontal run of pixels [left, right) inside one band.
struct Span {
    int left = 0;
    int right = 0;
    bool operator==(const Span &) const = default;
};

// Collects horizontal bands from top to bottom and hands them to QRegion already in its own
// canonical form (bands top to bottom, spans left to right, neither overlapping nor touching,
// equal neighbouring bands joined), so no region arithmetic is needed at all.
class BandBuilder
{
public:
    // Bands must come in order: top never above the previous band's bottom. The spans are
    // sorted, non-empty and neither overlap nor touch. An empty list adds nothing.
    void addBand(int top, int bottom, const std::vector<Span> &spans);
    std::size_t spanCount() const { return m_spans.size(); }
    QRegion region() const;

private:
    struct Band {
        int top;
        int bottom;
        std::size_t first; // index of its first span in m_spans
    };
    std::vector<Band> m_bands;
    std::vector<Span> m_spans;
};

// A rectangle as the outline file stores it: right and bottom exclusive.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The union of the boxes, in any order and overlapping freely; empty boxes count for nothing.
// The sweep costs the number of boxes alive in each band, summed over the bands; a set of boxes
// whose cost passes workLimit gives no region (a crafted file could otherwise ask for a region
// of millions of rectangles from a few kilobytes).
std::optional<QRegion> regionFromBoxes(std::vector<Box> boxes, std::size_t workLimit);
