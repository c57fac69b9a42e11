/*
 * Reads the tests' maps from the source tree and keeps each one in a function-local static
 * std::map, so every reference handed out stays valid for the whole test program. Picture folders
 * default to MAPLORE_PROGRAM_DIR, which is empty when that variable is unset.
 */
#include "support/test_maps.h"

#include <map>

QString builtProgramFolder()
{
    return qEnvironmentVariable("MAPLORE_PROGRAM_DIR");
}

GameMap sourceMap(const QString &relativeFolder)
{
    return loadGameMap(QStringLiteral(MAPLORE_SOURCE_DIR "/") + relativeFolder);
}

const GameMap &canadaMap(const QString &pictureFolder)
{
    // Windows keep a reference to their map, so each stays put once read.
    static std::map<QString, GameMap> maps;
    // An empty pictureFolder and the build folder's own path share one cache entry.
    const QString folder = pictureFolder.isEmpty() ? builtProgramFolder() : pictureFolder;
    auto found = maps.find(folder);
    if (found == maps.end()) {
        GameMap map = sourceMap(QStringLiteral("maps/canada-provinces"));
        map.pictureFolder = folder;
        // std::map never moves its elements on insert, so references returned earlier stay valid
        // as other folders are added.
        found = maps.emplace(folder, std::move(map)).first;
    }
    return found->second;
}

GameState canadaState()
{
    GameState state;
    useMap(state, canadaMap());
    return state;
}

const GameMap &installedMap(const QString &id)
{
    // Keyed by id alone: the picture folder is always maps/<id> under the build folder.
    static std::map<QString, GameMap> maps;
    auto found = maps.find(id);
    if (found == maps.end()) {
        GameMap map = sourceMap(QStringLiteral("maps/") + id);
        map.pictureFolder = builtProgramFolder() + QStringLiteral("/maps/") + id;
        found = maps.emplace(id, std::move(map)).first;
    }
    return found->second;
}

GameState unitedStatesState()
{
    GameState state;
    useMap(state, unitedStatesMap());
    return state;
}
