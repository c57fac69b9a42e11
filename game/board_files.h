#pragma once

#include "atlas/game_map.h"
#include "game/board_rules.h"

#include <QRegion>
#include <QString>
#include <optional>

// The board's files in the map's picture folder (maps/<id>/ of the program folder, or where its
// map.json's "pictures" says). An item's pictures are named by its index in decimal; a "b"
// before ".gif" marks the capital-name variant of a name button.
QString shapeOutlinePath(const GameMap &map, int province);
QString starOutlinePath(const GameMap &map);
QString raisedShapePath(const GameMap &map, int province);
// An item's painted look, in its shape box like its outline, where it is less than the outline
// that takes its clicks (a river's stroke within its click band, a lake without the reach
// around it). Optional: without it the look is the outline.
QString lookOutlinePath(const GameMap &map, int item);
// The region of an item's look file, or none when the map has no such file for it. A file that
// forms no region is a damaged asset: kErrBadFileFormat, naming it.
std::optional<QRegion> readLookRegion(const GameMap &map, int item);
// The plain, right-marked or wrong-marked name button of a province.
QString nameButtonPath(const GameMap &map, ButtonMark mark, int province, bool capitals);
// The map's picture under the shapes, and the names map in the program's language.
QString mapPicturePath(const GameMap &map);
QString namesMapPath(const GameMap &map);
// An item's 2x coverage picture, for smooth edges on a high-density screen.
QString coveragePath(const GameMap &map, int province);

// The first picture or outline file the windows need from the map's picture folder that is not
// there, empty when none is missing: an install whose generated pictures are incomplete is
// found when the map is chosen, not in the middle of a game. The 1x files are looked for (a
// missing 2x file is drawn from its 1x one, and a missing French copy is the shared one); the
// 2x coverage pictures and the look files are optional.
QString missingMapPicture(const GameMap &map);
