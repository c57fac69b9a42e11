/*
 * Keeps the remembered map choice in the settings store and decides the map to start on. If the
 * remembered map is missing or invalid, or fails to load, the default map is used and the failure
 * is reported. It also lists the installed map folders and orders them for the chooser. Reads use
 * the section "Properties" and writes use "properties", both under the same key.
 */
#include "menu/map_choice.h"

#include "game/board_files.h"
#include "platform/error.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

namespace
{
const QString kApp = QStringLiteral("Vexmoor");
const QString kReadSection = QStringLiteral("Properties");
const QString kWriteSection = QStringLiteral("properties");
const QString kMapKey = QStringLiteral("map");

// A folder's name alone: a stored value never reaches outside maps/.
bool isMapId(const QString &id)
{
    // One letter or digit, then at most 79 letters, digits, underscores or hyphens, so at most 80
    // characters. There is no dot or slash, so the id cannot name a parent or nested path.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,79}$"));
    return name.match(id).hasMatch();
}
} // namespace

QString readMapChoice(const SettingsStore &store)
{
    return store.read(kApp, kReadSection, kMapKey, QString());
}

void storeMapChoice(const SettingsStore &store, const QString &id)
{
    store.write(kApp, kWriteSection, kMapKey, id);
}

StartMap loadStartMap(const SettingsStore &store, const QString &defaultId)
{
    const QString chosen = readMapChoice(store).trimmed();
    StartMap start;
    // A value naming no installed map (one since removed, or a hand-edited one) is passed over;
    // an installed map that cannot be read is told.
    if (chosen != defaultId && isMapId(chosen) && QFileInfo::exists(programMapFolder(chosen))) {
        try {
            start.map = loadGameMap(programMapFolder(chosen));
            checkMapPictures(start.map);
            return start;
        } catch (const MapError &error) {
            start.message = error.description;
        }
    }
    // Not wrapped in try, so a MapError from the default map propagates to the caller.
    start.map = loadGameMap(programMapFolder(defaultId));
    // The message is only set when a remembered map was tried and failed; it names the map
    // actually played, then the reason.
    if (!start.message.isEmpty())
        start.message = QCoreApplication::translate(
                            "Form3", "The chosen map cannot be played, so the game plays %1.\n\n%2")
                            .arg(start.map.title.shown(), start.message);
    return start;
}

void checkMapPictures(const GameMap &map)
{
    const QString missing = missingMapPicture(map);
    if (!missing.isEmpty())
        throw fileError(ENOENT, missing, programName() + QStringLiteral(".GameMap"));
}

QStringList mapFolderNames()
{
    QStringList names;
    const QDir folder(programPath(QStringLiteral("maps")));
    // Sorted by name; a folder counts only if its map file is readable, and no map is parsed.
    for (const QString &id : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo(folder.filePath(id) + u'/' + QLatin1String(kMapFileName)).isReadable())
            names.append(id);
    return names;
}

QStringList chooserOrder(QStringList ids, const QString &defaultId)
{
    ids.sort();
    // removeAll returns how many were removed, so the default is put first only if it was listed.
    // For example, {"b", "dflt", "a"} becomes {"dflt", "a", "b"}.
    if (ids.removeAll(defaultId) > 0)
        ids.prepend(defaultId);
    return ids;
}
