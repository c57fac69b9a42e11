#include "game/board_files.h"

#include "platform/picture_file.h"
#include "platform/program_folder.h"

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

QString shapeOutlinePath(int province)
{
    return programPath(QStringLiteral("StatesUp/%1.rgn").arg(province));
}

QString starOutlinePath()
{
    return programPath(QStringLiteral("StatesUp/star.rgn"));
}

QString raisedShapePath(int province)
{
    return programPath(QStringLiteral("StatesDown/%1.gif").arg(province));
}

QString nameButtonPath(ButtonMark mark, int province, bool capitals)
{
    return languagePicturePath(programFolder(),
                               QStringLiteral("%1/%2%3.gif")
                                   .arg(folderFor(mark))
                                   .arg(province)
                                   .arg(capitals ? QStringLiteral("b") : QString()));
}
