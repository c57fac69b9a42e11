// The review of a game on a map whose item is painted less than it is clicked (the three isles
// copied, North Isle's look a band across its outline, as a river's stroke within its click
// band): the missed isle is shaded and outlined as it is drawn, its band, not round its outline.
#include "game/map_colors.h"
#include "gfx/dib_section_region.h"
#include "mistakes/mistakes_map.h"
#include "mistakes/mistakes_window.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "support/look_program.h"
#include "support/temp_folder.h"

#include "game/board_files.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace
{
constexpr int kNorth = 0, kMiddle = 1;
const QColor kWrong(redOf(kWrongColor), greenOf(kWrongColor), blueOf(kWrongColor));

// The region grown by `by` pixels every way.
QRegion grown(const QRegion &region, int by)
{
    QRegion out;
    for (const QRect &r : region)
        out += r.adjusted(-by, -by, by, by);
    return out;
}

// The pixels of the region with a neighbour outside it, less those in `left`.
std::vector<QPoint> edgeOf(const QRegion &region, const QRegion &left)
{
    std::vector<QPoint> edge;
    const QRect box = region.boundingRect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QPoint p(x, y);
            if (!region.contains(p) || left.contains(p))
                continue;
            for (const QPoint &step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                if (!region.contains(p + step)) {
                    edge.push_back(p);
                    break;
                }
        }
    return edge;
}
} // namespace

TEST(MistakesLook, AMissedItemIsOutlinedAsItIsDrawn)
{
    if (qApp->devicePixelRatio() > 1.0)
        GTEST_SKIP() << "at 2x the isles' coverage, drawn for their whole outlines, decides";
    TempFolder program;
    copyFolder(QStringLiteral(MAPLORE_THREE_ISLES_PROGRAM), program.path());
    setProgramFolder(program.path());
    const GameMap map = loadGameMap(programMapFolder(QStringLiteral("three-isles")));
    const MapItem &north = map.items[kNorth];
    const int middleRow = north.labelPoint.y() + 4 - north.shapeBox.y();
    const QRegion look = writeBandLook(map.pictureFolder, kNorth, middleRow - 1, 3);
    cDIBSectionRegion outline;
    ASSERT_TRUE(outline.LoadFromFile(map.picturePath(QStringLiteral("StatesUp/0.rgn"))));
    const QRegion click = outline.region().value_or(QRegion());

    PlayedGame game{kPickProvinces, false, false, {{kNorth, kMiddle, false, 2.0}}};
    const std::vector<QColor> shades(3, QColor(200, 190, 150));
    MistakesWindow window(reviewGame(map, game), shades);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const PictureBox *shape = window.shapes[kNorth];
    EXPECT_EQ(shape->lookRegion(), look);
    EXPECT_EQ(window.marks->outlineOf(kNorth).boundingRect().toAlignedRect(),
              look.boundingRect().translated(shape->pos()));

    // Most of the band's edge is drawn in the wrong colour; the outline's edge off the band is
    // left as it was, but where the line to the isle or its label crosses it.
    const QImage shot = window.map->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto wrongShare = [&](const std::vector<QPoint> &points) {
        int wrong = 0;
        for (const QPoint &p : points)
            if (shot.pixelColor(p + shape->pos()) == kWrong)
                ++wrong;
        return points.empty() ? 0.0 : double(wrong) / double(points.size());
    };
    const std::vector<QPoint> bandEdge = edgeOf(look, QRegion());
    const std::vector<QPoint> outlineEdge = edgeOf(click, grown(look, 3));
    ASSERT_GT(bandEdge.size(), 20u);
    ASSERT_GT(outlineEdge.size(), 40u);
    EXPECT_GT(wrongShare(bandEdge), 0.6);
    EXPECT_LT(wrongShare(outlineEdge), 0.2);
    setProgramFolder(QString());
}

TEST(MistakesLook, AMissedRiverIsOutlinedAlongItsStroke)
{
    setProgramFolder(QStringLiteral(MAPLORE_LAKE_RIVER_PROGRAM));
    const GameMap map = loadGameMap(programMapFolder(QStringLiteral("lake-river")));
    PlayedGame game{kPickProvinces, false, false, {}};
    std::vector<int> rivers;
    for (int i = 0; i < map.itemCount(); ++i)
        if (map.items[size_t(i)].kind == ItemKind::Line)
            rivers.push_back(i);
    ASSERT_EQ(rivers.size(), 2u);
    // Each river missed for the other.
    game.answers = {{rivers[0], rivers[1], false, 2.0}, {rivers[1], rivers[0], false, 2.0}};
    const std::vector<QColor> shades(size_t(map.itemCount()), QColor(200, 190, 150));
    MistakesWindow window(reviewGame(map, game), shades);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const int river : rivers) {
        SCOPED_TRACE(map.items[size_t(river)].key.toStdString());
        cDIBSectionRegion lookFile;
        ASSERT_TRUE(lookFile.LoadFromFile(lookOutlinePath(map, river)));
        const QRegion look = lookFile.region().value_or(QRegion());
        cDIBSectionRegion outline;
        ASSERT_TRUE(outline.LoadFromFile(shapeOutlinePath(map, river)));
        const QRegion band = outline.region().value_or(QRegion());
        // The outline drawn runs round the stroke (at 2x its coverage's edge, within two logical
        // pixels of it: the smoothed stroke's ends), never out to the click band's edge.
        const QPoint at = window.shapes[size_t(river)]->pos();
        const QPainterPath drawn = window.marks->outlineOf(river).translated(-at);
        ASSERT_FALSE(drawn.isEmpty());
        const QRegion nearStroke = grown(look, 2);
        int corners = 0, off = 0;
        for (int e = 0; e < drawn.elementCount(); ++e) {
            const QPoint corner(qFloor(drawn.elementAt(e).x), qFloor(drawn.elementAt(e).y));
            ++corners;
            if (!nearStroke.contains(corner) && !nearStroke.contains(corner - QPoint(1, 1)))
                ++off;
        }
        EXPECT_EQ(off, 0) << off << " of " << corners << " corners off the stroke";
        EXPECT_LT(drawn.boundingRect().width() * drawn.boundingRect().height(),
                  double(band.boundingRect().width()) * band.boundingRect().height())
            << "the band reaches past the stroke";
    }
    setProgramFolder(QString());
}
