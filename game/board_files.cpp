/*
 * Builds the paths of the board's pictures and outlines from an item's index, reads an item's
 * optional look region, and checks before play that the map's required files exist. Most paths go
 * through the map's picture folder; name buttons and the names map go through the language-aware
 * lookup. nameButtonPath and missingMapPicture share the folder chosen by a mark, so both look in
 * the same places.
 */
#include "game/board_files.h"

#include "atlas/map_texts.h"
#include "gfx/dib_section_region.h"
#include "platform/error.h"
#include "platform/picture_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace
{
// None, and any value outside the switch, falls through to the plain folder.
QString folderFor(ButtonMark mark)
{
    switch (mark) {
    case ButtonMark::Right:
        return QStringLiteral("right");
    case ButtonMark::Wrong:
        return QStringLiteral("wrong");
    case ButtonMark::None:
        break;
    }
    return QStringLiteral("plain");
}
} // namespace

QString shapeOutlinePath(const GameMap &map, int province)
{
    return map.picturePath(QStringLiteral("StatesUp/%1.rgn").arg(province));
}

QString starOutlinePath(const GameMap &map)
{
    return map.picturePath(QStringLiteral("StatesUp/star.rgn"));
}

QString raisedShapePath(const GameMap &map, int province)
{
    return map.picturePath(QStringLiteral("StatesDown/%1.gif").arg(province));
}

QString lookOutlinePath(const GameMap &map, int item)
{
    return map.picturePath(QStringLiteral("StatesLook/%1.rgn").arg(item));
}

std::optional<QRegion> readLookRegion(const GameMap &map, int item)
{
    const QString path = lookOutlinePath(map, item);
    // A missing look file is not an error: the caller paints the outline instead.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    cDIBSectionRegion region;
    // A file that fails to load, or that loads but yields a null or empty region, counts as
    // damaged.
    if (!region.LoadFromFile(path) || !region.region() || region.region()->isEmpty())
        raiseError(kErrBadFileFormat, programName() + QStringLiteral(".BoardFiles"),
                   QCoreApplication::translate(
                       "Errors", "Invalid file format: the outline file %1 forms no region")
                       .arg(path));
    return region.region();
}

QString nameButtonPath(const GameMap &map, ButtonMark mark, int province, bool capitals)
{
    // For example, the right-marked capital button of province 7 is right/7b.gif, looked up in the
    // program's language.
    return languagePicturePath(map.pictureFolder,
                               QStringLiteral("%1/%2%3.gif")
                                   .arg(folderFor(mark))
                                   .arg(province)
                                   .arg(capitals ? QStringLiteral("b") : QString()));
}

QString mapPicturePath(const GameMap &map)
{
    return map.picturePath(QStringLiteral("map.jpg"));
}

QString namesMapPath(const GameMap &map)
{
    return languagePicturePath(map.pictureFolder, QStringLiteral("namesmap.jpg"));
}

QString coveragePath(const GameMap &map, int province)
{
    return map.picturePath(QStringLiteral("StatesCover/%1.png").arg(province));
}

QString missingMapPicture(const GameMap &map)
{
    // The names map is checked at its shared path, because a missing language copy falls back to
    // that one.
    QStringList files{mapPicturePath(map), map.picturePath(QStringLiteral("namesmap.jpg")),
                      starOutlinePath(map)};
    // The menu and pick-mode pictures are required only when the map carries its own texts.
    if (map.texts)
        for (const char *name :
             {"menu.jpg", "pickprovinces_up.gif", "pickprovinces_down.gif", "picknames_up.gif",
              "picknames_down.gif", "erase_pickprovinces_0.gif", "erase_pickprovinces_1.gif"})
            files << map.picturePath(QLatin1String(name));
    for (int i = 0; i < map.itemCount(); ++i) {
        files << shapeOutlinePath(map, i) << raisedShapePath(map, i);
        for (const ButtonMark mark : {ButtonMark::None, ButtonMark::Right, ButtonMark::Wrong}) {
            files << map.picturePath(QStringLiteral("%1/%2.gif").arg(folderFor(mark)).arg(i));
            if (map.hasCapitals)
                files << map.picturePath(QStringLiteral("%1/%2b.gif").arg(folderFor(mark)).arg(i));
        }
    }
    // Files are tested in the order listed, so when the map picture is absent it is the file
    // named.
    for (const QString &file : files)
        if (!QFileInfo(file).isFile())
            return file;
    return QString();
}
