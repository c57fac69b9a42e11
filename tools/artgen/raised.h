#pragma once

#include "tools/artgen/map_data.h"
#include "tools/artgen/outlines.h"

#include <QImage>
#include <QPoint>

// The raised picture of a province for its 430 x 330 box at `offset`: the province bevelled
// along its coasts, lake shores and borders and lit from the top left. Every pixel of the box is
// painted, so the picture covers the whole outline. Scale 2 draws it at twice the resolution.
QImage drawRaised(const Shape &province, const Shape &lakes, const Mask &outline, QPoint offset,
                  int scale = 1);
