#pragma once

#include "tools/artgen/map_data.h"
#include "tools/artgen/outlines.h"

#include <QImage>
#include <QPoint>

// How much of each pixel of a province's box at `offset` the province covers, as a grey level
// (255 = wholly), drawn with smooth edges at the scale: the province without its lakes, cut back
// from the borders between provinces to the edge of the map's border line, so that line shows
// between two painted shapes, and kept within one logical pixel of the province's outline (the
// pixels that take its clicks). The board paints a shape through it on a high-density screen.
QImage drawCoverage(const Shape &province, const Shape &lakes, const Borders &borders,
                    const Mask &outline, QPoint offset, int scale);

// A little less than half the width of the map's line between provinces: two painted
// neighbours overlap the line's edges a little, so no light land shows beside it.
inline constexpr double kCoverageInset = 0.35;
