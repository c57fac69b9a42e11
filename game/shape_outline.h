#pragma once

#include <QImage>
#include <QPainterPath>

// The outline of a coverage picture (a grey or alpha picture, as StatesCover/<i>@2x.png): the
// edges between its pixels at least half covered and the others, traced at the picture's own
// resolution and given in logical pixels (its device pixel ratio applied), from its top left
// corner. At 2x it steps by one screen pixel where a 1x outline scaled up would step by two.
// Odd-even filled, so lakes are holes; empty for a picture covering nothing.
QPainterPath coverageOutline(const QImage &coverage);
