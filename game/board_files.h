#pragma once

#include "atlas/game_map.h"
#include "game/board_rules.h"

#include <QString>

// The board's files in the map's picture folder (maps/<id>/ of the program folder, or where its
// map.json's "pictures" says). An item's pictures are named by its index in decimal; a "b"
// before ".gif" marks the capital-name variant of a name button.
QString shapeOutlinePath(const GameMap &map, int province);
QString starOutlinePath(const GameMap &map);
QString raisedShapePath(const GameMap &map, int province);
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
// 2x coverage pictures are optional.
QString missingMapPicture(const GameMap &map);
