#include "game/board_files.h"

#include "platform/picture_file.h"

namespace
{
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

QString nameButtonPath(const GameMap &map, ButtonMark mark, int province, bool capitals)
{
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
