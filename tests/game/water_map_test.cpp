// A map of waters (tests/data/maps/lake-river, its pictures drawn by the generator at build
// time): rivers clicked on a band wider than the stroke they are drawn as, a lake clicked past
// its shore. Played whole through the real board at the screen's scale (ctest runs it at 1x and
// again at 2x): every item answered by a click off its drawn water, each shape painting its
// look alone, the focus ring round a river's stroke, and each shape saying what it is.
#include "game/board_files.h"
#include "game/form1.h"
#include "gfx/dib_section_region.h"
#include "platform/focus_ring.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "scores/score_summary.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace
{
constexpr QPoint kStarMiddle(5, 4);
const QColor kRingBlue(75, 85, 190);

QRegion grown(const QRegion &region, int by)
{
    QRegion out;
    for (const QRect &r : region)
        out += r.adjusted(-by, -by, by, by);
    return out;
}

int area(const QRegion &region)
{
    int pixels = 0;
    for (const QRect &r : region)
        pixels += r.width() * r.height();
    return pixels;
}

class WaterMap : public ::testing::Test
{
protected:
    WaterMap()
    {
        setProgramFolder(QStringLiteral(MAPLORE_LAKE_RIVER_PROGRAM));
        map = loadGameMap(programMapFolder(QStringLiteral("lake-river")));
        useMap(state, map);
        for (int i = 0; i < map.itemCount(); ++i) {
            cDIBSectionRegion outline;
            EXPECT_TRUE(outline.LoadFromFile(shapeOutlinePath(map, i)));
            clicks.push_back(outline.region().value_or(QRegion()));
            // Read here as the generator wrote it, not through the board's reader.
            cDIBSectionRegion look;
            const bool drawnApart = QFileInfo::exists(lookOutlinePath(map, i));
            EXPECT_TRUE(!drawnApart || look.LoadFromFile(lookOutlinePath(map, i)));
            looks.push_back(drawnApart ? look.region().value_or(QRegion()) : clicks.back());
            hasLook.push_back(drawnApart);
        }
    }
    ~WaterMap() override
    {
        board.reset();
        setProgramFolder(QString());
    }

    Form1 &open()
    {
        state.gameType = kPickProvinces;
        board = std::make_unique<Form1>(state, services);
        board->resetGame();
        board->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(board.get()));
        return *board;
    }

    // The item's pixel nearest its label point that takes its clicks but lies two pixels or
    // more off its drawn water (its label point where it is drawn wherever it is clicked).
    QPoint offLook(int item) const
    {
        const MapItem &it = map.items[size_t(item)];
        const QPoint label = it.labelPoint + kStarMiddle - it.shapeBox;
        const QRegion off = clicks[size_t(item)] - grown(looks[size_t(item)], 2);
        if (off.isEmpty())
            return label;
        QPoint best;
        int bestDistance = std::numeric_limits<int>::max();
        for (const QRect &r : off)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (const int d = (QPoint(x, y) - label).manhattanLength(); d < bestDistance) {
                        bestDistance = d;
                        best = QPoint(x, y);
                    }
        return best;
    }

    // An item's region (in its shape box's pixels) on the map.
    QRegion onMap(int item, const QRegion &region) const
    {
        return region.translated(map.items[size_t(item)].shapeBox);
    }
    // Every river's click area, on the map.
    QRegion bands() const
    {
        QRegion all;
        for (int i = 0; i < map.itemCount(); ++i)
            if (map.items[size_t(i)].kind == ItemKind::Line)
                all += onMap(i, clicks[size_t(i)]);
        return all;
    }

    void clickItem(int item, QPoint at)
    {
        QTest::mouseClick(board->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          board->Picture2[size_t(item)]->mapTo(board.get(), at));
    }

    TempFolder settings;
    GameMap map;
    GameState state;
    ManualTime time;
    SystemRandom random;
    Services services{SettingsStore(settings.path()), &random, &time, [](int) {
                      }};
    std::vector<QRegion> clicks, looks;
    std::vector<bool> hasLook;
    std::unique_ptr<Form1> board;
};
} // namespace

TEST_F(WaterMap, AWholeGameIsPlayedByClicksOffTheDrawnWater)
{
    int lines = 0;
    for (int i = 0; i < map.itemCount(); ++i) {
        SCOPED_TRACE(map.items[size_t(i)].key.toStdString());
        // Painted where clicked, but for an area's water under a river's band: the river
        // takes those clicks.
        EXPECT_TRUE(onMap(i, looks[size_t(i)] - clicks[size_t(i)]).subtracted(bands()).isEmpty())
            << "drawn where no click of its own or a river's lands";
        if (map.items[size_t(i)].kind == ItemKind::Line) {
            ++lines;
            ASSERT_TRUE(hasLook[size_t(i)]) << "a river is drawn as its stroke";
            // The band, six pixels either side of the line, holds far more than the stroke.
            EXPECT_GT(area(clicks[size_t(i)]), 2 * area(looks[size_t(i)]));
        }
    }
    ASSERT_EQ(lines, 2);

    Form1 &b = open();
    std::vector<int> answered;
    QObject::connect(&b, &Form1::answerJudged, [&](int asked, int given, bool right, double) {
        answered.push_back(given);
        EXPECT_TRUE(right) << map.items[size_t(asked)].key.toStdString() << " answered with "
                           << map.items[size_t(given)].key.toStdString();
    });
    for (int turn = 0; turn < map.itemCount() && b.isVisible(); ++turn) {
        const int target = state.targetIndex;
        ASSERT_GE(target, 0);
        ASSERT_LT(target, map.itemCount());
        EXPECT_EQ(b.Label3->text(), map.items[size_t(target)].name.en);
        clickItem(target, offLook(target));
    }
    EXPECT_EQ(int(answered.size()), map.itemCount());
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(state.rightCount, map.itemCount());
    const ScoreSummary summary = scoreGame(state);
    EXPECT_GT(summary.megaBonus, 0);
    EXPECT_EQ(summary.demerit, 0);
}

TEST_F(WaterMap, ARiversBandAcrossALakesWaterAnswersForTheRiver)
{
    Form1 &b = open();
    std::vector<int> answered;
    QObject::connect(&b, &Form1::answerJudged,
                     [&](int, int given, bool, double) { answered.push_back(given); });
    int tried = 0;
    for (int river = 0; river < map.itemCount(); ++river) {
        if (map.items[size_t(river)].kind != ItemKind::Line)
            continue;
        for (int lake = 0; lake < map.itemCount(); ++lake) {
            if (map.items[size_t(lake)].kind == ItemKind::Line)
                continue;
            // The lake is painted here, off the river's stroke, yet the band is the river's.
            const QRegion shared =
                (onMap(lake, looks[size_t(lake)]) & onMap(river, clicks[size_t(river)])) -
                onMap(river, looks[size_t(river)]);
            int here = 0;
            for (const QRect &r : shared) {
                if (here == 3 || !b.isVisible())
                    break;
                SCOPED_TRACE(map.items[size_t(river)].key.toStdString() + " in " +
                             map.items[size_t(lake)].key.toStdString());
                const size_t before = answered.size();
                QTest::mouseClick(b.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  b.Picture1->mapTo(&b, r.center()));
                ASSERT_EQ(answered.size(), before + 1);
                EXPECT_EQ(answered.back(), river);
                ++here;
            }
            tried += here;
        }
    }
    EXPECT_GT(tried, 0) << "the map has a river through a lake";
}

TEST_F(WaterMap, EachShapePaintsItsLookAlone)
{
    Form1 &b = open();
    const qreal ratio = b.devicePixelRatioF();
    auto grabMap = [&b] {
        return b.Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (int i = 0; i < map.itemCount(); ++i) {
        SCOPED_TRACE(map.items[size_t(i)].key.toStdString());
        PictureBox *shape = b.Picture2[size_t(i)];
        const QImage with = grabMap();
        shape->hide();
        const QImage without = grabMap();
        shape->show();
        ASSERT_EQ(with.size(), without.size());
        // At 2x the edges are smoothed from the coverage: a logical pixel's rim either side.
        const QRegion allowed = grown(looks[size_t(i)], ratio > 1.0 ? 1 : 0);
        int changed = 0, outside = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y))
                    continue;
                ++changed;
                const QPoint logical = QPoint(int(x / ratio), int(y / ratio)) - shape->pos();
                if (!allowed.contains(logical))
                    ++outside;
            }
        EXPECT_GT(changed, area(looks[size_t(i)]) * ratio * ratio / 2) << "the look is painted";
        EXPECT_EQ(outside, 0) << "nothing beyond the look";
    }
}

TEST_F(WaterMap, TheFocusRingRunsAlongARiversStroke)
{
    KeyboardPlay keys;
    Form1 &b = open();
    b.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    const qreal ratio = b.devicePixelRatioF();
    const int reach = 2 * FocusRing::kBand + 2; // a logical pixel more for the 2x coverage's rim
    for (int i = 0; i < map.itemCount(); ++i) {
        if (map.items[size_t(i)].kind != ItemKind::Line)
            continue;
        SCOPED_TRACE(map.items[size_t(i)].key.toStdString());
        PictureBox *shape = b.Picture2[size_t(i)];
        shape->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(shape, Qt::Key_Tab); // a key that moves the focus brings the ring
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_TRUE(shape->hasFocus());
        const QImage shot = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint box = shape->mapTo(&b, QPoint(0, 0));
        const QRegion near = grown(looks[size_t(i)], reach);
        int blue = 0, away = 0, inBand = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y) != kRingBlue)
                    continue;
                ++blue;
                const QPoint logical = QPoint(int(x / ratio), int(y / ratio)) - box;
                if (!near.contains(logical))
                    ++away;
                if (clicks[size_t(i)].contains(logical))
                    ++inBand;
            }
        EXPECT_GT(blue, 0);
        EXPECT_EQ(away, 0) << "the ring keeps to the stroke";
        EXPECT_GT(inBand, blue / 3) << "within the click band, not round it";
    }
}

TEST_F(WaterMap, EachShapeSaysWhatItIsAndNotWhichItIs)
{
    Form1 &b = open();
    for (int i = 0; i < map.itemCount(); ++i) {
        const MapItem &item = map.items[size_t(i)];
        ASSERT_TRUE(item.noun.has_value());
        EXPECT_EQ(b.Picture2[size_t(i)]->accessibleName(), item.noun->en + " on the map");
        EXPECT_FALSE(b.Picture2[size_t(i)]->accessibleName().contains(item.name.en));
    }
}
