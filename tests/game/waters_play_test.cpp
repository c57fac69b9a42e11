// Canada's waters played whole through the board with the build's pictures, as a player would:
// lakes and seas clicked in their water, rivers on their band beside the drawn line and where
// the band reaches into the water they leave or meet, Find All by arrows in French with the ring
// along a river, Pick Names by keys with the choice of six, a Practice session to its end, and
// every shape saying what it is. Registered twice, at a scale of 1 and of 2.
#include "game/board_files.h"
#include "game/board_rules.h"
#include "game/form1.h"
#include "game/practice_rules.h"
#include "platform/direction_rule.h"
#include "platform/focus_ring.h"
#include "platform/keyboard_play.h"
#include "platform/language.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "support/arrow_paths.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <queue>

namespace
{
// Compared pixel by pixel to find the focus ring in a window grab; ringPixels also requires that
// the pixel is not this colour with the ring hidden, because the map's own water may hold it.
const QColor kRingBlue(75, 85, 190);

// Expands a region into single pixels, rectangle by rectangle and row by row within each; an empty
// region gives an empty vector. Both pixel counts and the search for click points go through it,
// so its cost grows with the region's area.
std::vector<QPoint> pixelsOf(const QRegion &region)
{
    std::vector<QPoint> pixels;
    for (const QRect &r : region)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                pixels.emplace_back(x, y);
    return pixels;
}

// play() builds the board over the Canada waters map and records every answerJudged signal in
// judged; show() starts the game and activates the window. The helpers below read board, so they
// need play() to have run first, and they work in map pixels, which are Picture1's coordinates.
class WatersPlay : public ::testing::Test
{
protected:
    // The board is destroyed before the program folder and language it was built with are reset.
    // The language goes back to English because some tests switch to French.
    ~WatersPlay() override
    {
        board.reset();
        setProgramFolder(QString());
        setProgramLanguage(Language::English);
    }

    // Builds the board without showing it, so a test can check accessible names or set a practice
    // session before the game starts. Connecting here means the first judged answer is already
    // recorded.
    Form1 &play(GameType type)
    {
        setProgramFolder(builtProgramFolder());
        useMap(state, canadaWatersMap());
        state.gameType = type;
        board = std::make_unique<Form1>(state, services);
        QObject::connect(board.get(), &Form1::answerJudged,
                         [this](int asked, int answered, bool right, double) {
                             judged.push_back({asked, answered, right});
                         });
        return *board;
    }
    // resetGame comes before show so the first question exists when the window appears. The window
    // must be active for key presses and the focus ring to reach it.
    void show()
    {
        board->resetGame();
        board->show();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }

    const GameMap &map() const { return canadaWatersMap(); }
    int items() const { return map().itemCount(); }
    // Rivers are the Line items; every other item (lake or sea) is treated as area water by
    // answerPoint and bandAtWater.
    bool isLine(int item) const { return map().items[size_t(item)].kind == ItemKind::Line; }

    // An item's click area and its painted look on the board, in map pixels.
    QRegion clickArea(int item) const
    {
        // The mask is in the shape's own coordinates; translating it by the shape's position puts
        // it in map pixels.
        const PictureBox *shape = board->Picture2[size_t(item)];
        return shape->mask().translated(shape->pos());
    }
    QRegion lookArea(int item) const
    {
        const PictureBox *shape = board->Picture2[size_t(item)];
        // A shape with no look region paints its whole mask, so the mask stands in for the look.
        const QRegion look = shape->lookRegion().isEmpty() ? shape->mask() : shape->lookRegion();
        return look.translated(shape->pos());
    }

    // Where a player clicks an item: a lake or sea in the middle of the largest rectangle of its
    // own water; a river on its band, 3 to 4 pixels off its drawn stroke (4 to 5 off its centre
    // line), the such point nearest its label point.
    QPoint answerPoint(int item) const
    {
        const QRegion click = clickArea(item);
        const QRegion look = lookArea(item);
        // For a lake or sea, the candidates are its painted water that also takes its clicks and
        // lies on the map. They are tried largest rectangle first, and the first centre whose
        // topmost widget is the item's own shape wins. If none qualifies, (-1, -1) is returned.
        if (!isLine(item)) {
            // Where no other control covers the map (the question's line lies over its corner).
            const QRegion water = look.intersected(click).intersected(board->Picture1->rect());
            std::vector<QRect> rects(water.begin(), water.end());
            std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
                return a.width() * a.height() > b.width() * b.height();
            });
            for (const QRect &r : rects)
                if (board->childAt(onWindow(r.center())) == board->Picture2[size_t(item)])
                    return r.center();
            return QPoint(-1, -1);
        }
        // For a river, every band pixel off the stroke is a candidate. nearest is the squared
        // distance to the closest stroke pixel within a 9 by 9 window. For example, a stroke pixel
        // 3 straight left gives 9 and the candidate is kept, (2, 2) gives 8 and it is dropped, and
        // no stroke pixel in reach leaves 1 << 30 and it is dropped.
        const QPoint label = map().items[size_t(item)].labelPoint;
        QPoint best(-1, -1);
        int bestDistance = 1 << 30;
        for (const QPoint &p : pixelsOf(click - look)) {
            int nearest = 1 << 30;
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    if (look.contains(p + QPoint(dx, dy)))
                        nearest = std::min(nearest, dx * dx + dy * dy);
            // Squared distances 9 to 16 inclusive keep points 3 to 4 pixels from the stroke, so
            // the click is clearly off the line yet inside the band.
            if (nearest < 9 || nearest > 16)
                continue;
            // Among the kept points, the one with the smallest squared distance to the label point
            // wins; a tie keeps the first one found. The result stays (-1, -1) when no band pixel
            // qualifies, and the first test checks for that.
            const QPoint d = p - label;
            if (d.x() * d.x() + d.y() * d.y() < bestDistance) {
                bestDistance = d.x() * d.x() + d.y() * d.y();
                best = p;
            }
        }
        return best;
    }

    // A river's band pixels at the edge of a lake's or sea's painted water, where its band
    // reaches into the water it leaves or flows into: the river's, not the water's.
    std::vector<QPoint> bandAtWater(int river) const
    {
        // For each non-line item, its water shifted one pixel in each of the four directions,
        // minus the water itself, gives the pixels just outside that water. Only those that are
        // also in the river's click area and on the map are returned.
        QRegion edge;
        for (int i = 0; i < items(); ++i)
            if (!isLine(i)) {
                const QRegion water = lookArea(i);
                edge += (water.translated(1, 0) + water.translated(-1, 0) + water.translated(0, 1) +
                         water.translated(0, -1)) -
                        water;
            }
        return pixelsOf(edge & clickArea(river) & board->Picture1->rect());
    }

    // Turns a map point into board-window coordinates, which QTest mouse clicks on the window
    // handle expect.
    QPoint onWindow(QPoint mapPoint) const { return board->Picture1->mapTo(board.get(), mapPoint); }
    void click(QPoint mapPoint)
    {
        // Each click happens three seconds after the last on the manual clock, so every answer has
        // a nonzero time.
        time.now += 3.0;
        QTest::mouseClick(board->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          onWindow(mapPoint));
    }
    // The key goes to the window, and so to whichever widget holds the focus, as a player's
    // keystroke would.
    void press(Qt::Key key) { QTest::keyClick(board->windowHandle(), key); }

    // Index of the map shape holding keyboard focus, or -1 when none does.
    int focusedShape() const
    {
        for (int i = 0; i < items(); ++i)
            if (board->Picture2[size_t(i)]->hasFocus())
                return i;
        return -1;
    }
    // Same as focusedShape, for the name buttons in Picture3.
    int focusedButton() const
    {
        for (int i = 0; i < items(); ++i)
            if (board->Picture3[size_t(i)]->hasFocus())
                return i;
        return -1;
    }

    // The focus ring's blue pixels, in map pixels: those of the window that turn blue with the
    // ring shown (the map's own water may hold that blue).
    std::vector<QPoint> ringPixels() const
    {
        // With no ring, or a hidden one, there is nothing to report. Otherwise the window is
        // grabbed with and without the ring.
        auto *ring = board->findChild<FocusRing *>();
        if (ring == nullptr || !ring->isVisible())
            return {};
        const QImage with = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ring->hide();
        const QImage without = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ring->show();
        // Device pixels are divided by the ratio to give logical window points, then mapped into
        // Picture1. At 2x, up to four device pixels land on one logical point, so the vector can
        // hold repeats.
        const double ratio = board->devicePixelRatioF();
        const QRgb blue = kRingBlue.rgb();
        std::vector<QPoint> found;
        for (int y = 0; y < with.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(with.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(without.constScanLine(y));
            for (int x = 0; x < with.width(); ++x)
                if (a[x] == blue && b[x] != blue)
                    found.push_back(board->Picture1->mapFrom(
                        board.get(), QPoint(int(x / ratio), int(y / ratio))));
        }
        return found;
    }

    // One answerJudged signal: the item asked, the item answered, and whether it was right.
    struct Judged {
        int asked, answered;
        bool right;
    };
    TempFolder settings;
    GameState state;
    ManualTime time;
    SystemRandom random;
    // The settings store lives in a temporary folder, and time advances only when click() moves
    // it. The int callback does nothing.
    Services services{SettingsStore(settings.path()), &random, &time, [](int) {
                      }};
    KeyboardPlay keys;
    std::unique_ptr<Form1> board;
    std::vector<Judged> judged;
};
} // namespace

// Checks the installed map before play: 32 items, 10 of them rivers. Each river paints a nonempty
// stroke whose band has more than three times its pixels, and has at least one answer point.
TEST_F(WatersPlay, TheMapIsInstalledWithItsRiversDrawnLessThanTheyAreClicked)
{
    ASSERT_EQ(items(), 32);
    EXPECT_EQ(map().bonusSeconds, 148);
    EXPECT_GT(map().clickReach, 0) << "lakes clicked past their shore";
    EXPECT_TRUE(missingMapPicture(map()).isEmpty()) << missingMapPicture(map()).toStdString();
    play(kPickProvinces);
    int rivers = 0;
    for (int i = 0; i < items(); ++i) {
        SCOPED_TRACE(map().items[size_t(i)].key.toStdString());
        const PictureBox *shape = board->Picture2[size_t(i)];
        if (!isLine(i))
            continue;
        ++rivers;
        // The stroke, about 3 pixels wide, within a band of about 12.
        ASSERT_FALSE(shape->lookRegion().isEmpty());
        const int band = int(pixelsOf(clickArea(i)).size());
        const int stroke = int(pixelsOf(lookArea(i)).size());
        EXPECT_GT(band, 3 * stroke) << band << " clicked, " << stroke << " drawn";
        EXPECT_GE(answerPoint(i).x(), 0) << "no pixel of the band 4 to 5 pixels off the line";
    }
    EXPECT_EQ(rivers, 10);
}

// A whole Pick game answered by mouse at answerPoint. Each turn must produce exactly one
// judgement, for the asked item.
TEST_F(WatersPlay, PickWatersByClicksOnEveryItemBesideARiversLineAndInsideTheWater)
{
    play(kPickProvinces);
    show();
    for (int turn = 0; board->isVisible() && turn < items(); ++turn) {
        const int asked = state.targetIndex;
        SCOPED_TRACE(map().items[size_t(asked)].key.toStdString());
        EXPECT_EQ(board->Label3->text(), map().items[size_t(asked)].name.en);
        const QPoint at = answerPoint(asked);
        if (isLine(asked)) {
            EXPECT_TRUE(clickArea(asked).contains(at));
            EXPECT_FALSE(lookArea(asked).contains(at)) << "off the drawn line";
        }
        const QWidget *under = board->childAt(onWindow(at));
        click(at);
        // On a missed judgement, the message names the widget under the point, to show which
        // control took the click instead.
        ASSERT_EQ(judged.size(), size_t(turn + 1))
            << at.x() << "," << at.y() << " under "
            << (under ? under->objectName().toStdString() + " " + under->metaObject()->className()
                      : "nothing");
        EXPECT_EQ(judged.back().answered, asked) << at.x() << "," << at.y();
    }
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(judged.size(), size_t(items()));
    EXPECT_EQ(state.rightCount, items());
}

// First checks that every stroke pixel on the map belongs to the river's own shape. Then a game is
// played in which each river with band pixels at the water's edge is clicked there.
TEST_F(WatersPlay, EveryPixelOfARiversStrokeIsItsOwnAndItsBandWinsAtTheWatersEdge)
{
    play(kPickProvinces);
    show();
    int atWater = 0;
    for (int river = 0; river < items(); ++river) {
        if (!isLine(river))
            continue;
        SCOPED_TRACE(map().items[size_t(river)].key.toStdString());
        // No other control takes a pixel of the drawn river.
        int others = 0;
        for (const QPoint &p : pixelsOf(lookArea(river) & board->Picture1->rect()))
            others += board->Picture1->childAt(p) == board->Picture2[size_t(river)] ? 0 : 1;
        EXPECT_EQ(others, 0) << "stroke pixels another control takes";
        atWater += bandAtWater(river).empty() ? 0 : 1;
    }
    // The rivers that leave a lake or meet a sea here (the Yukon ends off the map's items, the
    // Ottawa in the St. Lawrence).
    EXPECT_GE(atWater, 7);

    // A game answered there where a river has such pixels: each counts for the river.
    int answeredAtWater = 0;
    while (board->isVisible()) {
        const int asked = state.targetIndex;
        SCOPED_TRACE(map().items[size_t(asked)].key.toStdString());
        QPoint at = answerPoint(asked);
        if (isLine(asked)) {
            const std::vector<QPoint> edge = bandAtWater(asked);
            if (!edge.empty()) {
                // The middle pixel of the edge list is chosen. Each river is asked once in a full
                // game, so answeredAtWater must equal atWater.
                at = edge[edge.size() / 2];
                ++answeredAtWater;
            }
        }
        const size_t before = judged.size();
        click(at);
        ASSERT_EQ(judged.size(), before + 1);
        EXPECT_EQ(judged.back().answered, asked) << at.x() << "," << at.y();
    }
    EXPECT_EQ(answeredAtWater, atWater);
    EXPECT_EQ(state.rightCount, items());
}

// Find All in French, played only by arrow keys. The focus points are computed before the board
// exists, and the focus starts on the shape for slot 0.
TEST_F(WatersPlay, FindAllByArrowsInFrenchWithTheRingAlongARiver)
{
    setProgramLanguage(Language::French);
    const std::vector<QPoint> points = provinceFocusPoints(map());
    play(kFindAll);
    show();
    ASSERT_EQ(focusedShape(), buttonForSlot(state, 0));
    int ringsChecked = 0;
    while (board->isVisible()) {
        const int at = focusedShape();
        ASSERT_GE(at, 0);
        const int target = state.targetIndex;
        SCOPED_TRACE(map().items[size_t(target)].key.toStdString());
        EXPECT_EQ(board->Label3->text(), map().items[size_t(target)].name.fr);
        const std::vector<Qt::Key> path = arrowsBetween(points, at, target);
        // An empty arrow path is allowed only when the focus already rests on the target.
        ASSERT_TRUE(at == target || !path.empty()) << at << " to " << target;
        for (Qt::Key key : path)
            press(key);
        ASSERT_EQ(focusedShape(), target);
        // The ring is checked only after a move, since a key that moves the focus is what brings
        // the ring.
        if (isLine(target) && !path.empty()) {
            // The ring hugs the stroke, inside the band: never round the band's box.
            const std::vector<QPoint> ring = ringPixels();
            const QRegion look = lookArea(target);
            const QRegion band = clickArea(target);
            // reach matches the water map test: twice the ring band plus a logical pixel for the
            // 2x coverage's rim. Each ring pixel needs some stroke pixel within that square, and
            // more than half of them must lie on the band.
            const int reach = 2 * FocusRing::kBand + 2;
            int away = 0, onBand = 0;
            for (const QPoint &p : ring) {
                const QRect near(p - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
                away += look.intersects(near) ? 0 : 1;
                onBand += band.contains(p) ? 1 : 0;
            }
            EXPECT_GT(ring.size(), 20u);
            EXPECT_EQ(away, 0) << "of " << ring.size() << " ring pixels, away from the stroke";
            EXPECT_GT(onBand, int(ring.size()) / 2) << "of " << ring.size();
            ++ringsChecked;
        }
        press(Qt::Key_Return);
    }
    EXPECT_GT(ringsChecked, 0);
    EXPECT_EQ(judged.size(), size_t(items()));
    EXPECT_EQ(state.rightCount, items());
}

TEST_F(WatersPlay, PickNamesByKeysInFrenchOffersSixOfTheMapsFrenchNames)
{
    // All name buttons do not fit, so the board shows a choice of kChoiceSize names, which must
    // include the asked one.
    ASSERT_FALSE(allNameButtonsFit(items()));
    setProgramLanguage(Language::French);
    play(kPickNames);
    show();
    while (board->isVisible()) {
        SCOPED_TRACE(map().items[size_t(state.targetIndex)].key.toStdString());
        ASSERT_EQ(board->nameChoiceShown.size(), size_t(kChoiceSize));
        const auto asked = std::find(board->nameChoiceShown.begin(), board->nameChoiceShown.end(),
                                     state.targetIndex);
        ASSERT_NE(asked, board->nameChoiceShown.end());
        std::vector<QPoint> centres;
        for (int item : board->nameChoiceShown) {
            const PictureBox *button = board->Picture3[size_t(item)];
            EXPECT_TRUE(button->isVisible());
            EXPECT_EQ(button->accessibleName(), map().items[size_t(item)].name.fr);
            const QString file = nameButtonPath(map(), ButtonMark::None, item, false);
            EXPECT_TRUE(file.contains(QStringLiteral("/fr/"))) << file.toStdString();
            // Each offered button must show the French picture file, loaded at the board's scale.
            EXPECT_EQ(button->picture().convertToFormat(QImage::Format_RGB32),
                      loadPicture(file, board->devicePixelRatioF())
                          .convertToFormat(QImage::Format_RGB32));
            // Centres are kept in the shown order, so index 0 is the first button, which holds the
            // focus. The arrows then run from 0 to the asked item's position.
            centres.push_back(button->geometry().center());
        }
        ASSERT_EQ(focusedButton(), board->nameChoiceShown.front());
        for (Qt::Key key : arrowsBetween(centres, 0, int(asked - board->nameChoiceShown.begin())))
            press(key);
        ASSERT_EQ(focusedButton(), state.targetIndex);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(judged.size(), size_t(items()));
    EXPECT_EQ(state.rightCount, items());
}

TEST_F(WatersPlay, APracticeSessionOfRiversAndLakesByClicksEndsByItself)
{
    std::vector<int> chosen;
    // The first six items that are rivers or have the English noun lake. This relies on every
    // non-line item having a noun.
    for (int i = 0; i < items() && chosen.size() < 6; ++i)
        if (isLine(i) || map().items[size_t(i)].noun->en == QStringLiteral("lake"))
            chosen.push_back(i);
    ASSERT_EQ(chosen.size(), 6u);
    play(kPractice);
    MemoryModel fresh;
    fresh.items.resize(size_t(items()));
    // The memory model starts empty, one entry per item, and the session covers only the chosen
    // items.
    board->setPracticeSession(startPracticeSession(fresh, chosen, 0));
    show();

    // The first answer a miss: a river's band is no lake's.
    const int first = state.targetIndex;
    // Deliberately answers with another chosen item's point so the first judgement is a miss and
    // the board reveals the asked name.
    const int wrong = first == chosen[0] ? chosen[1] : chosen[0];
    click(answerPoint(wrong));
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_FALSE(judged.back().right);
    EXPECT_EQ(judged.back().answered, wrong);
    EXPECT_TRUE(board->isRevealing());
    EXPECT_EQ(board->revealName->text(), map().items[size_t(first)].name.en);
    // A 1 ms reveal interval ends the reveal quickly, well within the 2 second wait.
    board->revealTimer->setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !board->isRevealing(); }, 2000));

    int answers = 0;
    // At most 60 answers, so a session that never ends fails instead of looping forever.
    while (board->isVisible() && answers++ < 60) {
        const int asked = state.targetIndex;
        ASSERT_NE(std::find(chosen.begin(), chosen.end(), asked), chosen.end());
        click(answerPoint(asked));
        EXPECT_TRUE(judged.back().right) << map().items[size_t(asked)].key.toStdString();
    }
    EXPECT_FALSE(board->isVisible()) << "the session ends by itself";
    EXPECT_TRUE(sessionOver(board->practiceSession()));
    EXPECT_EQ(board->practiceSession().asked.size(), chosen.size());
    // Judgements after the first miss must include the missed item at least once.
    EXPECT_GE(std::count_if(judged.begin() + 1, judged.end(),
                            [first](const Judged &j) { return j.asked == first; }),
              1)
        << "the missed item is asked again";
}

TEST_F(WatersPlay, EveryShapeSaysWhatItIsInBothLanguages)
{
    // format is filled with the item's noun in that language. Exact matches to the river and lake
    // strings count those kinds: 10 rivers and 12 lakes in each language.
    const struct {
        Language language;
        const char *river, *lake, *format;
    } cases[] = {
        {Language::English, "river on the map", "lake on the map", "%1 on the map"},
        {Language::French, "cours d’eau sur la carte", "lac sur la carte", "%1 sur la carte"},
    };
    for (const auto &c : cases) {
        setProgramLanguage(c.language);
        play(kPickProvinces);
        int rivers = 0, lakes = 0;
        for (int i = 0; i < items(); ++i) {
            const MapItem &item = map().items[size_t(i)];
            SCOPED_TRACE(item.key.toStdString());
            ASSERT_TRUE(item.noun.has_value());
            const QString name = board->Picture2[size_t(i)]->accessibleName();
            const QString noun = c.language == Language::French ? item.noun->fr : item.noun->en;
            EXPECT_EQ(name, QString::fromUtf8(c.format).arg(noun));
            // The accessible name must not contain the item's English or French name, so the board
            // gives no answer away.
            EXPECT_FALSE(name.contains(item.name.en) || name.contains(item.name.fr))
                << "its kind, never its name";
            rivers += name == QString::fromUtf8(c.river) ? 1 : 0;
            lakes += name == QString::fromUtf8(c.lake) ? 1 : 0;
        }
        EXPECT_EQ(rivers, 10);
        EXPECT_EQ(lakes, 12);
    }
}
