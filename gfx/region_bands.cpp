/*
 * Turns bands of spans into QRegion's canonical rectangle list, and unions loose boxes by sweeping
 * them into bands. endBand drops a band with no spans or no height, or folds it into the previous
 * band when their spans match and they touch vertically; region passes the collected rectangles to
 * QRegion in one call. regionFromBoxes sorts boxes by top, walks the distinct edges, and merges
 * the boxes live in each strip into spans for addBand.
 */
#include "gfx/region_bands.h"

#include <algorithm>
#include <iterator>

// Clearing keeps the borrowed vector's capacity but drops its old rectangles.
BandBuilder::BandBuilder(std::vector<QRect> *scratch) : m_rects(scratch ? *scratch : m_own)
{
    m_rects.clear();
}

void BandBuilder::endBand()
{
    const std::size_t count = m_rects.size() - m_bandStart;
    if (count == 0 || m_height <= 0) {
        m_rects.resize(m_bandStart);
        return;
    }
    // Example: rows 3 and 4 both with spans [2,5) and [8,9) join into two rectangles of height 2;
    // a gap row or a different span breaks the join.
    if (m_haveBand && m_bandStart - m_lastBand == count) {
        const QRect *last = m_rects.data() + m_lastBand;
        const QRect *band = m_rects.data() + m_bandStart;
        bool same = last[0].top() + last[0].height() == m_top;
        for (std::size_t i = 0; same && i < count; ++i)
            same = last[i].left() == band[i].left() && last[i].right() == band[i].right();
        if (same) {
            // The band continues the one above: make that one taller instead.
            for (std::size_t i = m_lastBand; i < m_bandStart; ++i)
                m_rects[i].setBottom(m_top + m_height - 1);
            m_rects.resize(m_bandStart);
            return;
        }
    }
    m_lastBand = m_bandStart;
    m_haveBand = true;
}

void BandBuilder::addBand(int top, int bottom, const std::vector<Span> &spans)
{
    beginBand(top, bottom);
    for (const Span &s : spans)
        addSpan(s.left, s.right);
    endBand();
}

QRegion BandBuilder::region() const
{
    QRegion result;
    if (!m_rects.empty())
        result.setRects(m_rects.data(), static_cast<int>(m_rects.size()));
    return result;
}

std::optional<QRegion> regionFromBoxes(std::vector<Box> boxes, std::size_t workLimit)
{
    std::erase_if(boxes, [](const Box &b) { return b.left >= b.right || b.top >= b.bottom; });
    std::sort(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });

    std::vector<int> edges;
    edges.reserve(boxes.size() * 2);
    for (const Box &b : boxes) {
        edges.push_back(b.top);
        edges.push_back(b.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Sweep down the distinct edges; between two of them the live boxes do not change.
    BandBuilder out;
    std::vector<Box> live; // sorted by left
    std::vector<Span> spans;
    std::size_t next = 0;
    std::size_t work = 0;
    const auto byLeft = [](const Box &a, const Box &b) {
        return a.left < b.left;
    };
    // Boxes ending at or before the strip's top leave and boxes starting there enter; both halves
    // are sorted by left, so a merge keeps live sorted.
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const int y = edges[k];
        std::erase_if(live, [y](const Box &b) { return b.bottom <= y; });
        const std::size_t oldCount = live.size();
        while (next < boxes.size() && boxes[next].top == y)
            live.push_back(boxes[next++]);
        std::inplace_merge(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(oldCount),
                           live.end(), byLeft);
        // E.g. three boxes alive across four strips cost 12 units.
        work += live.size();
        if (work > workLimit)
            return std::nullopt;
        spans.clear();
        // Overlapping or touching boxes become one span, e.g. [0,4) and [4,7) give [0,7), as
        // BandBuilder requires.
        for (const Box &b : live) {
            if (!spans.empty() && b.left <= spans.back().right)
                spans.back().right = std::max(spans.back().right, b.right);
            else
                spans.push_back({b.left, b.right});
        }
        out.addBand(y, edges[k + 1], spans);
    }
    return out.region();
}
