#pragma once

#include "atlas/game_map.h"

#include <QString>
#include <QStringList>

class SettingsStore;

// The map the menu's chooser remembers (key "map" with the options): its folder's name under
// the program folder's maps/, empty when none is stored. Only the chooser writes it.
QString readMapChoice(const SettingsStore &store);
void storeMapChoice(const SettingsStore &store, const QString &id);

// The map the program starts on: the remembered one, or `defaultId` when none is remembered,
// the value names no installed map's folder, or its map cannot be read or lacks a picture (which
// is told). The default map is read as before: when it fails, its error goes on to the error
// path.
struct StartMap {
    GameMap map;
    // Why the remembered map was not taken, for the player; empty when nothing is to be told.
    QString message;
};
StartMap loadStartMap(const SettingsStore &store, const QString &defaultId);

// Raises the platform's file error naming the first picture of the map the windows need that is
// not installed (missingMapPicture): a map whose pictures are incomplete is not played.
void checkMapPictures(const GameMap &map);

// The folders of the program folder's maps/ that hold a map file, by name, without reading
// them: whether a choice is there at all is known at start without the cost of reading maps.
QStringList mapFolderNames();

// The order the chooser steps through: the default map first, then the others by name.
QStringList chooserOrder(QStringList ids, const QString &defaultId);
