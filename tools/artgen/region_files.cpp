/*
 * Builds a game outline file from a picture: the picture is copied into a bitmap, its pixels not
 * of the transparent colour become a region, and that region is saved beside the target first.
 */
#include "tools/artgen/region_files.h"

#include "game/game_state.h"
#include "gfx/dib_section.h"
#include "gfx/dib_section_region.h"
#include "tools/artgen/file_output.h"

#include <stdexcept>

void saveOutline(const QImage &picture, QRgb transparent, const QString &path)
{
    cDIBSection bitmap;
    if (!bitmap.Create(picture.width(), picture.height()))
        throw std::runtime_error("cannot make a bitmap for " + path.toStdString());
    bitmap.LoadPictureBlt(picture.convertToFormat(QImage::Format_RGB32));
    cDIBSectionRegion region;
    region.Create(bitmap, packColor(qRed(transparent), qGreen(transparent), qBlue(transparent)));
    // The region goes to a ".new" name first; replaceIfChanged then settles the real path.
    const QString fresh = path + QStringLiteral(".new");
    region.Save(fresh);
    replaceIfChanged(fresh, path);
}
