/*
 * Places name labels on the review map so they cover one another as little as possible.
 * placeLabels takes the labels in the order given. For each one, candidates lists up to 36
 * rectangles around its anchor, each pushed inside the bounds by keptInside. overlap scores each
 * rectangle against the labels already placed. The first rectangle that scores zero wins; if none
 * does, the lowest-scoring one wins. Labels earlier in the list therefore get first pick, and each
 * result lies at the same index as its wish.
 */
#include "mistakes/label_place.h"

#include <algorithm>
#include <limits>

// Each axis is clamped between the bounds' start and the last start at which r still fits.
// Example: bounds left 0, right 99, r width 30 at left 80 gives max(0, 99 - 30 + 1) = 70, so r
// moves to 70..99. An r wider than the bounds is set at the bounds' left or top edge and overhangs
// the far side.
QRect keptInside(QRect r, const QRect &bounds)
{
    r.moveLeft(std::clamp(r.left(), bounds.left(),
                          std::max(bounds.left(), bounds.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), bounds.top(),
                         std::max(bounds.top(), bounds.bottom() - r.height() + 1)));
    return r;
}

namespace
{
// Number of rings of further places tried beyond the four nearest ones.
constexpr int kFurtherSteps = 8;

// The places to try for one label, best first.
std::vector<QRect> candidates(const LabelWish &wish, const QRect &bounds, bool belowTaken, int gap)
{
    // Order of places: centred above the anchor, right of it, left of it, then centred below it.
    // Each further step is h + 2 pixels more; the above place and both beside places move up by
    // it, and the below place moves down by it. That gives 4 + 8 * 4 = 36 places, or 27 when
    // belowTaken. Clamping can make places near an edge coincide.
    const QPoint a = wish.anchor;
    const int w = wish.size.width(), h = wish.size.height();
    std::vector<QRect> places;
    auto add = [&](int left, int top) {
        places.push_back(keptInside(QRect(left, top, w, h), bounds));
    };
    // Top edge of the place above the anchor, so its bottom sits gap pixels over the anchor.
    const int above = a.y() - gap - h;
    const int below = a.y() + gap;
    add(a.x() - w / 2, above);
    add(a.x() + gap, a.y() - h / 2);
    add(a.x() - gap - w, a.y() - h / 2);
    if (!belowTaken)
        add(a.x() - w / 2, below);
    for (int step = 1; step <= kFurtherSteps; ++step) {
        const int further = step * (h + 2);
        add(a.x() - w / 2, above - further);
        add(a.x() + gap, above - further + h / 2);
        add(a.x() - gap - w, above - further + h / 2);
        if (!belowTaken)
            add(a.x() - w / 2, below + further);
    }
    return places;
}

// Sums the area of r, grown by one pixel on each side, that lies over each placed rectangle. Zero
// means r is free. Where placed rectangles overlap one another, a shared pixel is counted more
// than once.
int overlap(const QRect &r, const std::vector<QRect> &placed)
{
    // A pixel apart at least, so two labels' edges never touch.
    const QRect grown = r.adjusted(-1, -1, 1, 1);
    int area = 0;
    for (const QRect &other : placed) {
        const QRect both = grown.intersected(other);
        area += both.width() * both.height();
    }
    return area;
}
} // namespace

// The result matches wishes index for index; an empty wishes list gives an empty result.
std::vector<QRect> placeLabels(const std::vector<LabelWish> &wishes, const QRect &bounds,
                               bool belowTaken, int gap)
{
    std::vector<QRect> placed;
    for (const LabelWish &wish : wishes) {
        QRect best;
        // Starts above any possible score, so the first candidate is always taken as the best so
        // far.
        int bestOverlap = std::numeric_limits<int>::max();
        for (const QRect &place : candidates(wish, bounds, belowTaken, gap)) {
            const int covered = overlap(place, placed);
            // The strict comparison keeps the earlier candidate when two score the same.
            if (covered < bestOverlap) {
                best = place;
                bestOverlap = covered;
            }
            if (covered == 0)
                break;
        }
        placed.push_back(best);
    }
    return placed;
}
