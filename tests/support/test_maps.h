#pragma once

#include "atlas/game_map.h"

#include <QString>

// The maps the tests play on, read from the source tree as the program reads its own.

// Canada's provinces and territories (maps/canada-provinces). Its pictures are looked for in
// pictureFolder, by default the build's program folder (MAPLORE_PROGRAM_DIR). One map per
// picture folder lives as long as the test program.
const GameMap &canadaMap(const QString &pictureFolder = QString());

// A map of the source tree by id with its pictures in the build's program folder (maps/<id>
// there), read once: the United States' fifty states, North America's countries, Canada's
// waters.
const GameMap &installedMap(const QString &id);
inline const GameMap &unitedStatesMap()
{
    return installedMap(QStringLiteral("united-states"));
}
inline const GameMap &northAmericaMap()
{
    return installedMap(QStringLiteral("north-america"));
}
// Canada's lakes and seas as areas, its rivers as lines.
inline const GameMap &canadaWatersMap()
{
    return installedMap(QStringLiteral("canada-waters"));
}

// A map folder of the source tree by its path from the repository's root.
GameMap sourceMap(const QString &relativeFolder);

// The build's program folder, where the generated pictures lie.
QString builtProgramFolder();

#include "game/game_state.h"

// Canada's number of items, as its map file says.
inline int canadaItems()
{
    return canadaMap().itemCount();
}

// A fresh state on Canada's map, as main hands it down (useMap).
GameState canadaState();

// A fresh state on the United States' map.
GameState unitedStatesState();

#include "progress/progress_store.h"

// A game on Canada's map with the other settings as they start.
inline ProgressGameStart canadaGameStart()
{
    ProgressGameStart start;
    start.map = canadaMap().id;
    return start;
}
