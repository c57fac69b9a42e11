#pragma once

#include <QString>

// Where this user's own data lives: $XDG_DATA_HOME/maplore (normally ~/.local/share/maplore).
// Each feature keeps its own file here, with its own schema, and never shares a connection
// with another feature. Tests point XDG_DATA_HOME at a folder of their own.
QString userDataFolder();

// userDataFolder() + "/" + fileName.
QString userDataPath(const QString &fileName);

// Creates the folder (and its parents) when it is missing. A folder that cannot be made raises
// the file-system error naming it.
void makeUserDataFolder();
