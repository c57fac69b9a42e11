#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// A label to place near its anchor (the middle of a capital's star).
struct LabelWish {
    QPoint anchor;
    QSize size;
};

// Places the labels in turn, each at the first of its places that overlaps no label placed
// before it and lies inside `bounds`: above its anchor, then beside it, below it (unless
// `belowTaken`, where the review puts the chosen name buttons), then further up and down, step
// by step. A label with no free place goes where it overlaps least. Plain geometry: the review
// map's labels of the small eastern provinces would otherwise cover one another.
std::vector<QRect> placeLabels(const std::vector<LabelWish> &wishes, const QRect &bounds,
                               bool belowTaken, int gap);

// r moved, without changing its size, to lie inside `bounds` as far as it fits.
QRect keptInside(QRect r, const QRect &bounds);
