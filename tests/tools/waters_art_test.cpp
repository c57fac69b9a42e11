// The generator's outline files for a map of waters, as the board reads them: each item's click
// area, and beside it its look only where the two differ.
#include "atlas/game_map.h"
#include "gfx/dib_section_region.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegion>
#include <gtest/gtest.h>

namespace
{

const QString kMaps = QStringLiteral(MAPLORE_TEST_MAPS_DIR);

void generate(const QString &map, const QString &programDir)
{
    QProcess artgen;
    artgen.start(QStringLiteral(ARTGEN),
                 {QStringLiteral("--map"), map, QStringLiteral("--program-dir"), programDir});
    ASSERT_TRUE(artgen.waitForFinished(300000));
    ASSERT_EQ(artgen.exitCode(), 0) << artgen.readAllStandardError().toStdString();
}

QRegion outline(const QString &path)
{
    cDIBSectionRegion file;
    EXPECT_TRUE(file.LoadFromFile(path)) << path.toStdString();
    return file.region().value_or(QRegion());
}

long long pixels(const QRegion &region)
{
    long long count = 0;
    for (const QRect &r : region)
        count += qint64(r.width()) * r.height();
    return count;
}

TEST(WatersArt, EveryItemIsPaintedWithinItsClickAreaARiverAsItsStroke)
{
    const TempFolder program;
    generate(kMaps + QStringLiteral("/lake-river"), program.path());
    const GameMap map = loadGameMap(kMaps + QStringLiteral("/lake-river"));
    const QString folder = program.path() + QStringLiteral("/maps/lake-river/");
    // Every item here differs: the sea and the lake reach past their shores and lose the
    // rivers' bands to their clicks (though their water is painted there, round the stroke),
    // and a river is painted narrower than it is clicked.
    QRegion bands, strokes;
    for (int i = 0; i < map.itemCount(); ++i)
        if (map.items[size_t(i)].kind == ItemKind::Line) {
            const QPoint box = map.items[size_t(i)].shapeBox;
            bands += outline(folder + QStringLiteral("StatesUp/%1.rgn").arg(i)).translated(box);
            strokes += outline(folder + QStringLiteral("StatesLook/%1.rgn").arg(i)).translated(box);
        }
    for (int i = 0; i < map.itemCount(); ++i) {
        const std::string key = map.items[size_t(i)].key.toStdString();
        const QRegion click = outline(folder + QStringLiteral("StatesUp/%1.rgn").arg(i));
        const QString lookFile = folder + QStringLiteral("StatesLook/%1.rgn").arg(i);
        ASSERT_TRUE(QFileInfo::exists(lookFile)) << key;
        const QRegion look = outline(lookFile);
        const QPoint box = map.items[size_t(i)].shapeBox;
        if (map.items[size_t(i)].kind == ItemKind::Line) {
            EXPECT_TRUE(look.subtracted(click).isEmpty()) << key << " painted where no target";
        } else {
            EXPECT_TRUE(look.subtracted(click).translated(box).subtracted(bands).isEmpty())
                << key << " painted where neither it nor a river is the target";
            EXPECT_TRUE(look.translated(box).intersected(strokes).isEmpty())
                << key << " painted over a river's stroke";
        }
        EXPECT_LT(pixels(look), pixels(click)) << key;
        if (map.items[size_t(i)].kind == ItemKind::Line) {
            // A band 12 pixels wide, a stroke of 3: a quarter of it, give or take the ends.
            const double share = double(pixels(look)) / double(pixels(click));
            EXPECT_GT(share, 0.18) << key;
            EXPECT_LT(share, 0.35) << key;
        }
    }
}

TEST(WatersArt, AMapOfLandHasNoLooksAndALookLeftFromBeforeGoes)
{
    const TempFolder program;
    const QString looks = program.path() + QStringLiteral("/maps/three-isles/StatesLook");
    ASSERT_TRUE(QDir().mkpath(looks));
    QFile old(looks + QStringLiteral("/1.rgn"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier drawing's look");
    old.close();
    generate(kMaps + QStringLiteral("/three-isles"), program.path());
    EXPECT_FALSE(QFileInfo::exists(looks)) << "a look the same as its click area is not written";
    EXPECT_TRUE(
        QFileInfo::exists(program.path() + QStringLiteral("/maps/three-isles/StatesUp/1.rgn")));
}

} // namespace
