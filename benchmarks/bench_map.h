#pragma once

#include "atlas/game_map.h"

#include <QString>

// The map the benchmarks play on: the program's own, read from the source tree's maps/ with its
// pictures looked for in pictureFolder (the build's program folder unless told otherwise).
inline GameMap &benchMap(const QString &pictureFolder = QStringLiteral(MAPLORE_PROGRAM_DIR))
{
    static GameMap map = [] {
        return loadGameMap(QStringLiteral(MAPLORE_SOURCE_DIR "/maps/" MAPLORE_DEFAULT_MAP));
    }();
    map.pictureFolder = pictureFolder;
    return map;
}
