// The review window with the build's own map, outlines and name buttons, at the screen's
// scale (run at 1x and again at 2x): the missed province outlined in the wrong colour where its
// outline runs, nothing of it on a province answered right, the chosen name button in Pick
// Names, the list for assistive tools, and at 2x lines and letters drawn at the higher
// resolution.
#include "game/map_colors.h"
#include "mistakes/mistakes_map.h"
#include "mistakes/mistakes_window.h"
#include "platform/language.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "support/accessible_tree.h"
#include "support/test_maps.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Item indices into canadaMap().items, and also the numbers of the province pictures and coverage
// files.
constexpr int kAlberta = 0, kBritishColumbia = 1, kManitoba = 2, kNorthwestTerritories = 5,
              kNunavut = 7, kYukon = 12;
const QColor kWrong(redOf(kWrongColor), greenOf(kWrongColor), blueOf(kWrongColor));

// Points the program folder at the built program's directory, taken from MAPLORE_PROGRAM_DIR, so
// the review loads the real map and outlines. The destructor clears it so it cannot leak into
// other tests.
class RealReview : public ::testing::Test
{
protected:
    RealReview() { setProgramFolder(qEnvironmentVariable("MAPLORE_PROGRAM_DIR")); }
    ~RealReview() override { setProgramFolder(QString()); }

    // Every item gets the same shade, so any colour other than that shade on the grab comes from
    // the review's drawing. The EXPECT lets the window be returned even if it never appears.
    std::unique_ptr<MistakesWindow> open(const PlayedGame &game)
    {
        const std::vector<QColor> shades(static_cast<std::size_t>(canadaItems()),
                                         QColor(200, 190, 150));
        auto window = std::make_unique<MistakesWindow>(reviewGame(canadaMap(), game), shades);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    static QImage grabMap(const MistakesWindow &window, const char *name)
    {
        QImage image = window.map->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Grabs are written to disk only when MAPLORE_SAVE_GRABS names a folder; for example
        // "map_game" at 2x is saved as map_game_2x.png.
        if (const QString folder = qEnvironmentVariable("MAPLORE_SAVE_GRABS"); !folder.isEmpty())
            image.save(QStringLiteral("%1/%2_%3x.png")
                           .arg(folder, QLatin1String(name))
                           .arg(image.devicePixelRatio()));
        return image;
    }

    // The wrong colour's pixels within the province's outline box (logical pixels of the map).
    static int wrongPixelsAround(const MistakesWindow &window, const QImage &map, int province)
    {
        // The box is the shape mask's bounding box, moved into the map's coordinates and widened
        // by 2 on each side so that an outline drawn just outside the mask is counted too.
        const PictureBox *shape = window.shapes[size_t(province)];
        const QRect box =
            shape->mask().boundingRect().translated(shape->pos()).adjusted(-2, -2, 2, 2);
        const qreal ratio = map.devicePixelRatio();
        // The box is scaled into device pixels. At a ratio of 2, a box at (10, 20) of size 30 × 40
        // becomes (20, 40) of size 60 × 80.
        const QRect pixels(QPoint(qRound(box.left() * ratio), qRound(box.top() * ratio)),
                           box.size() * ratio);
        int count = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                if (map.rect().contains(x, y) && map.pixelColor(x, y) == kWrong)
                    ++count;
        return count;
    }
};
} // namespace

// Every province is answered right except Nunavut, for which the Northwest Territories were
// clicked.
TEST_F(RealReview, OutlinesTheMissAndDrawsWhatWasClicked)
{
    PlayedGame game{kPickProvinces, false, false, {}};
    for (int i = 0; i < canadaItems(); ++i)
        if (i != kNunavut)
            game.answers.push_back({i, i, true, 1.0});
    game.answers.push_back({kNunavut, kNorthwestTerritories, false, 4.0});
    const std::unique_ptr<MistakesWindow> window = open(game);
    const QImage map = grabMap(*window, "map_game");
    const qreal ratio = window->devicePixelRatioF();
    // The grab is at device resolution, so logical points are scaled by the ratio before pixels
    // are read.
    ASSERT_EQ(map.size(), window->map->size() * ratio);

    // The outline runs along Nunavut's border: most of its outline's edge pixels are wrong.
    const PictureBox *nunavut = window->shapes[kNunavut];
    // The mask moved into the map's coordinates; it is made of horizontal bands of rectangles.
    const QRegion outline = nunavut->mask().translated(nunavut->pos());
    int onEdge = 0, wrong = 0;
    for (const QRect &r : outline)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x : {r.left(), r.right()}) {
                // Ends of bands whose neighbours on both sides lie inside the region are seams
                // between rectangles, not the border, so they are skipped.
                if (outline.contains(QPoint(x - 1, y)) && outline.contains(QPoint(x + 1, y)))
                    continue; // a band's end inside the province
                ++onEdge;
                if (map.pixelColor(QPoint(x, y) * ratio) == kWrong)
                    ++wrong;
            }
    // At least 100 edge points are needed before the 80 % share below means anything.
    ASSERT_GT(onEdge, 100);
    EXPECT_GT(wrong, onEdge * 8 / 10) << wrong << " of " << onEdge;
    // Neighbouring provinces answered right must show no wrong colour around their outlines.
    EXPECT_EQ(wrongPixelsAround(*window, map, kBritishColumbia), 0);
    EXPECT_EQ(wrongPixelsAround(*window, map, kYukon), 0);

    EXPECT_EQ(window->listLabel->text(),
              QStringLiteral("Nunavut – you clicked Northwest Territories"));
    EXPECT_EQ(window->map->accessibleName(), QStringLiteral("Map of your mistakes: Nunavut"));
    EXPECT_TRUE(window->practiseButton->isVisible());

    if (ratio > 1.0) {
        // Lines, arrow and letters at the screen's resolution: many 2 x 2 blocks that hold the
        // wrong colour are not one colour, which a 1x drawing blown up never gives.
        int blocks = 0, mixed = 0;
        // The image is walked in 2 × 2 blocks; a block is kept only if at least one of its pixels
        // has the wrong colour.
        for (int y = 0; y + 1 < map.height(); y += 2)
            for (int x = 0; x + 1 < map.width(); x += 2) {
                const QColor c[4] = {map.pixelColor(x, y), map.pixelColor(x + 1, y),
                                     map.pixelColor(x, y + 1), map.pixelColor(x + 1, y + 1)};
                if (std::none_of(c, c + 4, [](const QColor &q) { return q == kWrong; }))
                    continue;
                ++blocks;
                if (std::any_of(c, c + 4, [&](const QColor &q) { return q != c[0]; }))
                    ++mixed;
            }
        ASSERT_GT(blocks, 0);
        // More than one in ten such blocks has to mix colours. A 1x drawing scaled up fills each
        // block with a single colour.
        EXPECT_GT(mixed * 10, blocks) << mixed << " of " << blocks;
    }
}

TEST_F(RealReview, PickNamesShowsTheChosenButtonAndAGameWithoutMissesSaysSo)
{
    const std::unique_ptr<MistakesWindow> names =
        open({kPickNames, true, true, {{kYukon, kManitoba, false, 2.0}}});
    EXPECT_EQ(names->listLabel->text(), QStringLiteral("Whitehorse – you chose Winnepeg"));
    EXPECT_EQ(names->listLabel->accessibleName(),
              QStringLiteral("Your mistakes: Whitehorse – you chose Winnepeg"));
    EXPECT_EQ(names->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(),
              QStringLiteral("What you missed before leaving the game"));
    // The chosen button, wrong-marked: its face colour fills a good part of its 155 x 19.
    const QImage map = grabMap(*names, "pick_names");
    // Counts pixels of the button's face colour across the whole grab.
    int face = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.pixelColor(x, y) == QColor(0xd5, 0x5e, 0x00))
                ++face;
    const qreal ratio = names->devicePixelRatioF();
    // 155 × 19 / 3 is 981 in integer arithmetic; at 2x the threshold is four times that, 3924.
    EXPECT_GT(face, 155 * 19 / 3 * ratio * ratio) << face;

    const std::unique_ptr<MistakesWindow> none =
        open({kFindAll, false, false, {{kYukon, kYukon, true, 2.0}}});
    EXPECT_EQ(none->listLabel->text(), QStringLiteral("No mistakes: well done!"));
    EXPECT_FALSE(none->practiseButton->isVisible());
    // Provinces never asked for keep their shapes hidden.
    EXPECT_FALSE(none->shapes[kManitoba]->isVisible()) << "never asked: left as the map shows it";
    EXPECT_TRUE(none->shapes[kYukon]->isVisible());
}

TEST_F(RealReview, EveryMissedItemsLabelKeepsClearOfTheOthersInBothLanguages)
{
    // Every item missed: the small eastern provinces' labels are the crowded ones.
    for (const Language language : {Language::English, Language::French})
        for (const bool capitals : {false, true})
            for (const int type : {kPickProvinces, kPickNames}) {
                SCOPED_TRACE(testing::Message() << "French " << (language == Language::French)
                                                << " capitals " << capitals << " type " << type);
                setProgramLanguage(language);
                PlayedGame game{type, capitals, false, {}};
                for (int i = 0; i < canadaItems(); ++i)
                    game.answers.push_back({i, (i + 1) % canadaItems(), false, 1.0});
                const std::unique_ptr<MistakesWindow> window = open(game);
                // One label rectangle per missed item, in the order of the review's missed items,
                // which is what `name` uses to name a clash.
                const std::vector<QRect> &labels = window->marks->labelPlaces();
                const GameReview review = reviewGame(canadaMap(), game);
                auto name = [&](size_t at) {
                    return itemName(canadaMap(), review.missedItems[at].item, capitals)
                        .toStdString();
                };
                ASSERT_EQ(labels.size(), size_t(canadaItems()));
                for (size_t a = 0; a < labels.size(); ++a) {
                    // Each label must lie within the marks area and must not intersect any other
                    // label.
                    EXPECT_TRUE(window->marks->rect().contains(labels[a])) << a;
                    for (size_t b = a + 1; b < labels.size(); ++b)
                        EXPECT_FALSE(labels[a].intersects(labels[b]))
                            << name(a) << " and " << name(b);
                }
            }
    // Restores English for the tests that follow.
    setProgramLanguage(Language::English);
}

TEST_F(RealReview, AtTwoXTheOutlineFollowsTheCoverageEdgeNotTheOneXSteps)
{
    PlayedGame game{kPickProvinces, false, false, {}};
    game.answers.push_back({kBritishColumbia, kAlberta, false, 1.0});
    game.answers.push_back({kAlberta, kBritishColumbia, false, 1.0});
    const std::unique_ptr<MistakesWindow> window = open(game);
    // The check compares against the @2x coverage pixels, so it only means anything at a ratio of
    // exactly 2.
    if (window->devicePixelRatioF() != 2.0)
        GTEST_SKIP() << "the 2x outline is measured at a scale of 2";
    for (const int province : {kAlberta, kBritishColumbia}) {
        SCOPED_TRACE(province);
        // The province's @2x coverage image; a grey value of 128 or more counts as covered.
        const QImage cover =
            QImage(programPath(QStringLiteral("StatesCover/%1@2x.png").arg(province)))
                .convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(cover.isNull());
        auto covered = [&cover](int x, int y) {
            return cover.rect().contains(x, y) && cover.constScanLine(y)[x] >= 128;
        };
        // The outline is moved back into the shape's own coordinates, which match the coverage
        // image.
        const QPainterPath outline =
            window->marks->outlineOf(province).translated(-window->shapes[size_t(province)]->pos());
        ASSERT_GT(outline.elementCount(), 50);
        int odd = 0;
        for (int i = 0; i < outline.elementCount(); ++i) {
            const QPointF device = QPointF(outline.elementAt(i).x, outline.elementAt(i).y) * 2;
            const int x = qRound(device.x()), y = qRound(device.y());
            // Each corner, doubled into device pixels, has to land exactly on a whole pixel
            // corner.
            ASSERT_EQ(device, QPointF(x, y));
            // Each corner of the outline lies on the coverage's edge: covered and uncovered
            // screen pixels meet there.
            int around = 0;
            // The four pixels meeting at corner (x, y): on the coverage's edge, between 1 and 3 of
            // them are covered.
            for (const QPoint &p :
                 {QPoint(x - 1, y - 1), QPoint(x, y - 1), QPoint(x - 1, y), QPoint(x, y)})
                around += covered(p.x(), p.y()) ? 1 : 0;
            EXPECT_TRUE(around > 0 && around < 4) << x << "," << y;
            // A corner with an odd coordinate cannot come from a 1x outline scaled by 2; more than
            // a fifth of the corners have to be odd.
            if (x % 2 != 0 || y % 2 != 0)
                ++odd;
        }
        // A 1x outline scaled up turns only on even screen pixels.
        EXPECT_GT(odd * 5, outline.elementCount()) << odd << " of " << outline.elementCount();
    }
}
