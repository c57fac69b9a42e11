#pragma once

#include "tools/artgen/outlines.h"

#include <QImage>
#include <QPoint>

// The raised picture of a province for its 430 x 330 box at `offset`: the outline bevelled and
// lit from the top left. Every pixel of the box is painted, so it covers the whole outline.
QImage drawRaised(const Mask &outline, QPoint offset);
