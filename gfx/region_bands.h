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
//
// A band is given span by span between beginBand and endBand. Bands come in order: a top never
// above the previous band's bottom. Spans come sorted, non-empty, neither overlapping nor
// touching. A band without spans adds nothing.
class BandBuilder
{
public:
    // scratch, if given, lends its storage (kept between calls by a caller that makes many
    // regions, so the memory is not fetched afresh each time).
    explicit BandBuilder(std::vector<QRect> *scratch = nullptr);

    void beginBand(int top, int bottom)
    {
        m_bandStart = m_rects.size();
        m_top = top;
        m_height = bottom - top;
    }
    void addSpan(int left, int right) { m_rects.emplace_back(left, m_top, right - left, m_height); }
    void endBand();

    void addBand(int top, int bottom, const std::vector<Span> &spans);
    QRegion region() const;

private:
    std::vector<QRect> m_own;
    std::vector<QRect> &m_rects;
    std::size_t m_lastBand = 0; // first rectangle of the last finished band
    std::size_t m_bandStart = 0;
    bool m_haveBand = false;
    int m_top = 0;
    int m_height = 0;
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
