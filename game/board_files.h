#pragma once

#include "game/board_rules.h"

#include <QString>

// The board's files in the asset folders beside the program. A province's pictures are named by
// its index in decimal; a "b" before ".gif" marks the capital-name variant of a name button.
QString shapeOutlinePath(int province);
QString starOutlinePath();
QString raisedShapePath(int province);
// The plain, right-marked or wrong-marked name button of a province.
QString nameButtonPath(ButtonMark mark, int province, bool capitals);
