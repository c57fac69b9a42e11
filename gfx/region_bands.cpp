#include "gfx/region_bands.h"

#include <algorithm>
#include <iterator>

void BandBuilder::addBand(int top, int bottom, const std::vector<Span> &spans)
{
    if (spans.empty() || top >= bottom)
        return;
    if (!m_bands.empty()) {
        Band &last = m_bands.back();
        if (last.bottom == top && m_spans.size() - last.first == spans.size() &&
            std::equal(spans.begin(), spans.end(),
                       m_spans.begin() + static_cast<std::ptrdiff_t>(last.first))) {
            last.bottom = bottom;
            return;
        }
    }
    m_bands.push_back({top, bottom, m_spans.size()});
    m_spans.insert(m_spans.end(), spans.begin(), spans.end());
}

QRegion BandBuilder::region() const
{
    std::vector<QRect> rects;
    rects.reserve(m_spans.size());
    for (std::size_t b = 0; b < m_bands.size(); ++b) {
        const Band &band = m_bands[b];
        const std::size_t end = b + 1 < m_bands.size() ? m_bands[b + 1].first : m_spans.size();
        for (std::size_t i = band.first; i < end; ++i)
            rects.emplace_back(m_spans[i].left, band.top, m_spans[i].right - m_spans[i].left,
                               band.bottom - band.top);
    }
    QRegion result;
    if (!rects.empty())
        result.setRects(rects.data(), static_cast<int>(rects.size()));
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
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const int y = edges[k];
        std::erase_if(live, [y](const Box &b) { return b.bottom <= y; });
        const std::size_t oldCount = live.size();
        while (next < boxes.size() && boxes[next].top == y)
            live.push_back(boxes[next++]);
        std::inplace_merge(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(oldCount),
                           live.end(), byLeft);
        work += live.size();
        if (work > workLimit)
            return std::nullopt;
        spans.clear();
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
