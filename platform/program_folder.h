#pragma once

#include <QString>

// The folder that holds the running executable, where the asset folders and the high-score
// file lie. Tests point it at a folder of their own.
QString programFolder();
void setProgramFolder(const QString &folder);

// programFolder() + "/" + relative, with the folder's separators.
QString programPath(const QString &relative);
