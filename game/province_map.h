#pragma once

#include "atlas/game_map.h"
#include "gfx/dib_section_region.h"

#include <QRect>
#include <QString>
#include <vector>

class PictureBox;
class QWidget;

// The map the score windows share (the Progress window, the review of a game's mistakes, the
// class view): the map picture over its water colour, and every item's shape over it
// in the board's places, each cut to the board's outline file, painting its look where the map
// gives one (lookRegion), and named for assistive tools.
// A province whose outline file cannot be read is left hidden rather than drawn as a box. The
// window colours the shapes and wires them as it needs.
struct ProvinceMap {
    PictureBox *map = nullptr;
    std::vector<PictureBox *> shapes;
};

// The map as a child of parent at geometry, named "<prefix>Map", its shapes "<prefix>Shape_<i>";
// regions keeps the outlines, as long as the shapes live.
ProvinceMap buildProvinceMap(QWidget *parent, const GameMap &gameMap, const QRect &geometry,
                             const QString &prefix, RegionList &regions);

// Gives item's shape its look from the map's files (without one it is painted as it is clicked)
// and lets it paint all of it: an area's look reaches under the bands of rivers crossing its
// water, whose shapes lie above it (stackLinesAbove) and so take those clicks.
void giveShapeLook(PictureBox *shape, const GameMap &gameMap, int item);
// Rivers above lakes and seas, so that a band crossing an area's water answers for the river.
void stackLinesAbove(const GameMap &gameMap, const std::vector<PictureBox *> &shapes);
