// The board with many items, on the United States' fifty states and North America's countries
// with the build's pictures: whole games by clicks and by keys, the choice of names in Pick
// Names, the last answer's mark, clicks on the small items' markers and the focus ring round a
// marker. Registered twice, at a scale of 1 and of 2.
#include "game/board_files.h"
#include "game/board_rules.h"
#include "game/form1.h"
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
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <queue>

namespace
{
// The ring's blue band. The scan below matches it within 6 per channel; the check that no ring
// shows further out compares it exactly.
const QColor kRingBlue(75, 85, 190);

// A point of the map (map pixels) well inside the item's own clickable shape: the middle of the
// largest rectangle of its outline.
QPoint insideShape(const Form1 &board, int item)
{
    // The mask is a region of rectangles in the shape's own coordinates. Only a strictly larger
    // area replaces the one held, so on a tie the first rectangle found wins. Its centre lies away
    // from the shape's thin edges.
    const PictureBox *shape = board.Picture2[size_t(item)];
    QRect largest;
    for (const QRect &r : shape->mask())
        if (r.width() * r.height() > largest.width() * largest.height())
            largest = r;
    // mapToParent turns the shape-local centre into map pixels, the coordinates the callers pass
    // to onWindow.
    return shape->mapToParent(largest.center());
}

// Dark pixels of a name's letters (a plain button's ink is near black, its face and edge light).
int inkPixels(const QImage &image, const QRect &area)
{
    // The area is inclusive of its right and bottom edges, as QRect's right() and bottom() are.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as ink only when even its brightest channel is below 0x60, that is,
            // dark in all three.
            count += std::max({c.red(), c.green(), c.blue()}) < 0x60 ? 1 : 0;
        }
    return count;
}

// Each test calls play() once or more, and every call replaces the board. state and judged carry
// over between calls unless a test resets them. settings, time and random are declared before
// services, and members are initialised in declaration order, so they exist when services is built
// from them.
class ManyItems : public ::testing::Test
{
protected:
    void play(const GameMap &onMap, GameType type)
    {
        // The program folder is set before the board is made, so the board's pictures come from
        // the build's folder.
        setProgramFolder(builtProgramFolder());
        // useMap fills the state for the map before the game type is set; map is kept for the
        // helpers below.
        useMap(state, onMap);
        map = &onMap;
        state.gameType = type;
        // make_unique destroys any earlier board, so a test can start a new game after the last
        // one has hidden its window.
        board = std::make_unique<Form1>(state, services);
        // Every judged answer is logged as asked, answered and right; the fourth argument is not
        // used.
        QObject::connect(board.get(), &Form1::answerJudged,
                         [this](int asked, int answered, bool right, double) {
                             judged.push_back({asked, answered, right});
                         });
        // The game is reset before the window is shown. Key presses go to the active window, hence
        // the wait until it is active.
        board->resetGame();
        board->show();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }
    // The program folder and the language are process-wide settings that tests change. Restoring
    // them lets the next test start from the defaults.
    ~ManyItems() override
    {
        setProgramFolder(QString());
        setProgramLanguage(Language::English);
    }

    // A point of the map in the window.
    QPoint onWindow(QPoint mapPoint) const { return board->Picture1->mapTo(board.get(), mapPoint); }
    // Clicks go through the window handle at window coordinates, as a real mouse press would, so
    // the board's own hit testing picks the widget.
    void click(QPoint windowPoint)
    {
        QTest::mouseClick(board->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint);
    }
    // Keys go through the window handle to whichever widget has focus.
    void press(Qt::Key key) { QTest::keyClick(board->windowHandle(), key); }

    // The visible name buttons in item order; expectChoice compares them with the sorted choice.
    std::vector<int> shownButtons() const
    {
        std::vector<int> shown;
        for (int i = 0; i < map->itemCount(); ++i)
            if (board->Picture3[size_t(i)]->isVisible())
                shown.push_back(i);
        return shown;
    }
    // Returns -1 when no name button has focus.
    int focusedButton() const
    {
        for (int i = 0; i < map->itemCount(); ++i)
            if (board->Picture3[size_t(i)]->hasFocus())
                return i;
        return -1;
    }
    // Returns -1 when no map shape has focus.
    int focusedShape() const
    {
        for (int i = 0; i < map->itemCount(); ++i)
            if (board->Picture2[size_t(i)]->hasFocus())
                return i;
        return -1;
    }
    // The shown choice checked against the rule's layout: six buttons, the asked one among them,
    // each in a choice slot.
    void expectChoice()
    {
        // An ASSERT in this void helper ends only the helper; the calling test goes on.
        const std::vector<int> shown = shownButtons();
        ASSERT_EQ(shown.size(), size_t(kChoiceSize));
        EXPECT_NE(std::find(shown.begin(), shown.end(), state.targetIndex), shown.end());
        // Sorted, the choice list must equal the visible buttons, so every offered button shows
        // and no other one does.
        std::vector<int> sorted = board->nameChoiceShown;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, shown);
        // The button at slot i of nameChoiceShown must sit at choiceSlotPosition(i).
        for (size_t slot = 0; slot < board->nameChoiceShown.size(); ++slot)
            EXPECT_EQ(board->Picture3[size_t(board->nameChoiceShown[slot])]->pos(),
                      choiceSlotPosition(int(slot)));
    }
    // The last answer's button shows the marked picture of the item with its name.
    void expectLastAnswer(int item, ButtonMark mark)
    {
        ASSERT_TRUE(board->lastAnswer->isVisible());
        const QImage shown = board->lastAnswer->picture();
        // The file is loaded at the board's device pixel ratio, so the comparison holds at both
        // registered scales.
        const QImage file = loadPicture(nameButtonPath(*map, mark, item, state.optPlayCapitals),
                                        board->devicePixelRatioF());
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  file.convertToFormat(QImage::Format_RGB32));
        // The last-answer button also carries the item's name and "right" or "wrong" for assistive
        // tools.
        EXPECT_EQ(board->lastAnswer->accessibleName(), itemName(*map, item, state.optPlayCapitals));
        EXPECT_EQ(board->lastAnswer->accessibleDescription(),
                  mark == ButtonMark::Right ? QStringLiteral("right") : QStringLiteral("wrong"));
    }

    struct Judged {
        int asked, answered;
        bool right;
    };
    TempFolder settings;
    const GameMap *map = nullptr;
    GameState state;
    ManualTime time;
    SystemRandom random;
    // The int callback is given a function that does nothing.
    Services services{SettingsStore(settings.path()), &random, &time, [](int) {
                      }};
    KeyboardPlay keys;
    std::unique_ptr<Form1> board;
    std::vector<Judged> judged;
};
} // namespace

TEST_F(ManyItems, EveryShownNameButtonIsWhollyInTheWindowBelowTheMapAndAlone)
{
    // Three maps, each with four pairings of names or capitals and English or French, so twelve
    // boards in all.
    for (const GameMap *onMap : {&canadaMap(), &unitedStatesMap(), &northAmericaMap()}) {
        for (const auto &[capitals, language] :
             {std::pair{false, Language::English}, std::pair{true, Language::English},
              std::pair{false, Language::French}, std::pair{true, Language::French}}) {
            SCOPED_TRACE(onMap->id.toStdString() + (capitals ? " capitals" : "") +
                         (language == Language::French ? " in French" : ""));
            // The language is set before play so that the new board loads that language's
            // pictures.
            setProgramLanguage(language);
            state.optPlayCapitals = capitals;
            play(*onMap, kPickNames);
            // The grab is in device pixels and a button's geometry in logical ones, so its
            // top-left is scaled by the ratio. The picture's size is already in device pixels.
            const double ratio = board->devicePixelRatioF();
            const QImage window = board->grab().toImage();
            std::vector<const PictureBox *> shown;
            for (const PictureBox *button : board->Picture3)
                if (button->isVisible())
                    shown.push_back(button);
            // allNameButtonsFit decides whether every item gets a button or only a choice of
            // kChoiceSize is shown.
            const bool all = allNameButtonsFit(onMap->itemCount());
            EXPECT_EQ(int(shown.size()), all ? onMap->itemCount() : int(kChoiceSize));
            for (size_t a = 0; a < shown.size(); ++a) {
                const QRect place = shown[a]->geometry();
                EXPECT_FALSE(place.intersects(board->Picture1->geometry()));
                for (size_t b = a + 1; b < shown.size(); ++b)
                    EXPECT_FALSE(place.intersects(shown[b]->geometry())) << a << " " << b;
                // Every dark pixel of the name's letters shows in the window: none cut off by
                // its edge, none covered.
                const QImage picture = shown[a]->picture();
                const QRect device(place.topLeft() * ratio, picture.size());
                // Letters cut off by the window's edge or covered by another widget lose dark
                // pixels, so the counts would differ.
                EXPECT_EQ(inkPixels(window, device & window.rect()),
                          inkPixels(picture, picture.rect()))
                    << shown[a]->accessibleName().toStdString();
                // More than 20 ink pixels, so the equality above cannot pass with zero on both
                // sides.
                EXPECT_GT(inkPixels(picture, picture.rect()), 20);
                // The picture in the language played.
                const int item =
                    int(std::find(board->Picture3.begin(), board->Picture3.end(), shown[a]) -
                        board->Picture3.begin());
                const QString file = nameButtonPath(*onMap, ButtonMark::None, item, capitals);
                // French picture paths contain "/fr/", and English ones must not.
                EXPECT_EQ(file.contains(QStringLiteral("/fr/")), language == Language::French);
                EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
                          loadPicture(file, ratio).convertToFormat(QImage::Format_RGB32));
            }
        }
    }
}

TEST_F(ManyItems, PickNamesByClicksOffersAChoiceAndMarksTheLastAnswer)
{
    // With capitals, right answers left unmarked (the option off).
    for (const bool capitals : {false, true}) {
        SCOPED_TRACE(capitals ? "capitals" : "states");
        state.optPlayCapitals = capitals;
        // Right answers are left marked for states but not for capitals.
        state.optLeaveNames = !capitals;
        // judged is cleared because the second pass plays a new game on the same fixture.
        judged.clear();
        play(unitedStatesMap(), kPickNames);
        EXPECT_FALSE(board->lastAnswer->isVisible()) << "no answer yet";
        // A button not offered (pressed by an assistive tool, say) answers nothing.
        const auto offered = [&](int item) {
            return std::count(board->nameChoiceShown.begin(), board->nameChoiceShown.end(), item) >
                   0;
        };
        // The first item not offered. With 50 states and 6 offered, the loop always stops.
        int other = 0;
        while (offered(other))
            ++other;
        // click() calls the button directly instead of sending a mouse event. It must judge
        // nothing and leave the turn at 0.
        board->Picture3[size_t(other)]->click();
        EXPECT_TRUE(judged.empty());
        EXPECT_EQ(state.turnPos, 0);
        for (int turn = 0; turn < 50; ++turn) {
            ASSERT_TRUE(board->isVisible()) << turn;
            expectChoice();
            const int asked = state.targetIndex;
            // Every third answer a wrong one: a neighbour's button.
            const bool wrong = turn % 3 == 1;
            int clicked = asked;
            // On a wrong turn, clicked becomes the last offered item that is not the asked one.
            for (int item : board->nameChoiceShown)
                if (wrong && item != asked)
                    clicked = item;
            click(board->Picture3[size_t(clicked)]->geometry().center());
            ASSERT_EQ(judged.size(), size_t(turn + 1));
            EXPECT_EQ(judged.back().asked, asked);
            EXPECT_EQ(judged.back().answered, clicked);
            // The 50th answer ends the game and hides the board, so marks are checked only on the
            // first 49 turns.
            if (turn < 49) {
                // A right answer marks its own button green, a wrong one the asked item's red.
                if (wrong || state.optLeaveNames)
                    expectLastAnswer(asked, wrong ? ButtonMark::Wrong : ButtonMark::Right);
                else
                    EXPECT_FALSE(board->lastAnswer->isVisible());
                // Buttons of the choice come plain, even one marked before.
                for (int item : board->nameChoiceShown)
                    EXPECT_EQ(board->Picture3[size_t(item)]->accessibleDescription(), QString());
            }
        }
        EXPECT_FALSE(board->isVisible());
        EXPECT_EQ(state.rightCount, 50 - 17);
        // After the last turn targetIndex has moved one past the 50 states.
        EXPECT_EQ(state.targetIndex, 50);
    }
}

// Each turn walks by arrow keys from the choice's first button to the asked one, then answers with
// Return, until the game hides the board; all 50 answers are right.
TEST_F(ManyItems, PickNamesByArrowsAndReturnWithinTheChoice)
{
    play(unitedStatesMap(), kPickNames);
    while (board->isVisible()) {
        expectChoice();
        // Each new choice puts the focus on its first button.
        ASSERT_EQ(focusedButton(), board->nameChoiceShown.front());
        std::vector<QPoint> centres;
        for (int item : board->nameChoiceShown)
            centres.push_back(board->Picture3[size_t(item)]->geometry().center());
        const auto at = std::find(board->nameChoiceShown.begin(), board->nameChoiceShown.end(),
                                  state.targetIndex);
        // The indices are positions in nameChoiceShown and in centres, not item numbers.
        for (Qt::Key key : arrowsBetween(centres, 0, int(at - board->nameChoiceShown.begin())))
            press(key);
        ASSERT_EQ(focusedButton(), state.targetIndex);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(judged.size(), 50u);
    EXPECT_EQ(state.rightCount, 50);
}

TEST_F(ManyItems, PickProvincesAndFindAllByClicksShowNoButtonRowOnlyTheLastAnswer)
{
    for (const GameType type : {kPickProvinces, kFindAll}) {
        SCOPED_TRACE(type);
        judged.clear();
        play(unitedStatesMap(), type);
        EXPECT_TRUE(shownButtons().empty());
        for (int turn = 0; board->isVisible(); ++turn) {
            const int asked = state.targetIndex;
            // Label3 shows the asked state's English name.
            EXPECT_EQ(board->Label3->text(), map->items[size_t(asked)].name.en);
            // The first answer wrong: the state next to it in the list.
            const int clicked = turn == 0 ? (asked + 1) % 50 : asked;
            click(onWindow(insideShape(*board, clicked)));
            ASSERT_EQ(judged.size(), size_t(turn + 1));
            EXPECT_EQ(judged.back().answered, clicked);
            if (board->isVisible()) {
                // Find All marks no miss, as on every map.
                if (turn == 0 && type == kFindAll)
                    EXPECT_FALSE(board->lastAnswer->isVisible());
                else
                    expectLastAnswer(asked, turn == 0 ? ButtonMark::Wrong : ButtonMark::Right);
                EXPECT_TRUE(shownButtons().empty());
            }
        }
        // Find All asks the missed state again.
        EXPECT_EQ(judged.size(), type == kFindAll ? 51u : 50u);
        EXPECT_EQ(state.rightCount, type == kFindAll ? 50 : 49);
    }
}

TEST_F(ManyItems, FindAllAndPickProvincesByArrowsAndReturnOnShapesOrStars)
{
    // The focus points of all 50 states, used to plan arrow-key paths between them.
    const std::vector<QPoint> points = provinceFocusPoints(unitedStatesMap());
    for (const auto &[type, capitals] :
         {std::pair{kFindAll, false}, std::pair{kPickProvinces, true}}) {
        SCOPED_TRACE(type);
        judged.clear();
        state.optPlayCapitals = capitals;
        play(unitedStatesMap(), type);
        // With capitals, answers are given on Picture6's widgets; otherwise on the state shapes in
        // Picture2.
        const std::vector<PictureBox *> &answering = capitals ? board->Picture6 : board->Picture2;
        const auto focused = [&] {
            const auto at = std::find_if(answering.begin(), answering.end(),
                                         [](const PictureBox *c) { return c->hasFocus(); });
            return at == answering.end() ? -1 : int(at - answering.begin());
        };
        // The focus starts on the item of slot 0.
        ASSERT_EQ(focused(), buttonForSlot(state, 0));
        while (board->isVisible()) {
            const int at = focused();
            ASSERT_GE(at, 0);
            const int target = state.targetIndex;
            const std::vector<Qt::Key> path = arrowsBetween(points, at, target);
            // A path may be empty only when the focus is already on the target. This checks that
            // every target can be reached by arrows.
            ASSERT_TRUE(at == target || !path.empty()) << at << " to " << target;
            for (Qt::Key key : path)
                press(key);
            ASSERT_EQ(focused(), target);
            press(Qt::Key_Return);
        }
        EXPECT_EQ(judged.size(), 50u);
        EXPECT_EQ(state.rightCount, 50);
    }
}

TEST_F(ManyItems, AClickAnywhereOnAMarkersDiscCountsForItsItemAndJustOutsideNot)
{
    for (const GameMap *onMap : {&unitedStatesMap(), &northAmericaMap()}) {
        SCOPED_TRACE(onMap->id.toStdString());
        play(*onMap, kPickProvinces);
        int markers = 0;
        for (int item = 0; item < onMap->itemCount(); ++item) {
            const std::optional<ItemMarker> &marker = onMap->items[size_t(item)].marker;
            if (!marker)
                continue;
            ++markers;
            // Within the disc of radius 12 about the pixel corner: the middle, near its rim on
            // four sides and on the diagonals.
            const int near = kMarkerRadius - 2, diagonal = 7;
            const QPoint within[] = {{0, 0},
                                     {near, 0},
                                     {-near, 0},
                                     {0, near},
                                     {0, -near},
                                     {diagonal, diagonal},
                                     {-diagonal, -diagonal}};
            // A unit vector from the leader's end towards the centre. The outside point lies
            // kMarkerRadius + 4 (16) out on the side away from the leader line, so it cannot fall
            // on the line.
            const QPointF away = QPointF(marker->centre - marker->leaderTo) /
                                 std::hypot(marker->centre.x() - marker->leaderTo.x(),
                                            marker->centre.y() - marker->leaderTo.y());
            const QPoint outside = marker->centre + (away * (kMarkerRadius + 4)).toPoint();
            for (const QPoint &offset : within) {
                // A click may finish the game and hide the board, so a new game is started before
                // the next click.
                if (!board->isVisible())
                    play(*onMap, kPickProvinces);
                const size_t before = judged.size();
                click(onWindow(marker->centre + offset));
                ASSERT_EQ(judged.size(), before + 1) << onMap->items[size_t(item)].key.toStdString()
                                                     << " " << offset.x() << "," << offset.y();
                EXPECT_EQ(judged.back().answered, item)
                    << onMap->items[size_t(item)].key.toStdString();
            }
            if (!board->isVisible())
                play(*onMap, kPickProvinces);
            const size_t before = judged.size();
            click(onWindow(outside));
            // The outside point may fall on another item's shape, so only an answer for this item
            // fails.
            EXPECT_TRUE(judged.size() == before || judged.back().answered != item)
                << onMap->items[size_t(item)].key.toStdString() << " beyond its disc";
        }
        EXPECT_GT(markers, 0);
    }
}

TEST_F(ManyItems, TheFocusRingGoesRoundAMarker)
{
    play(unitedStatesMap(), kPickProvinces);
    const std::vector<QPoint> points = provinceFocusPoints(*map);
    const double ratio = board->devicePixelRatioF();
    for (int item = 0; item < map->itemCount(); ++item) {
        const std::optional<ItemMarker> &marker = map->items[size_t(item)].marker;
        if (!marker)
            continue;
        SCOPED_TRACE(map->items[size_t(item)].key.toStdString());
        // The arrows lead from whichever shape has the focus now to this marker's item.
        for (Qt::Key key : arrowsBetween(points, focusedShape(), item))
            press(key);
        ASSERT_EQ(focusedShape(), item);
        const QImage shot = board->grab().toImage();
        // Out from the disc's middle every way but along its line: the ring's white and blue
        // bands just beyond the rim, then no ring.
        const QPointF middle = QPointF(onWindow(marker->centre));
        const QPointF line = QPointF(marker->leaderTo - marker->centre);
        const double lineAngle = std::atan2(line.y(), line.x());
        int ways = 0;
        for (int k = 0; k < 8; ++k) {
            const double angle = k * M_PI / 4;
            // std::remainder brings the angle difference into [-π, π]. Directions within 60° of
            // the leader line are skipped, because the line leaves the disc there.
            const double off = std::abs(std::remainder(angle - lineAngle, 2 * M_PI));
            if (off < M_PI / 3)
                continue;
            // At most three of the eight 45° directions lie within 60° of the line, so ways is at
            // least 5.
            ++ways;
            const QPointF way(std::cos(angle), std::sin(angle));
            double white = -1, blue = -1;
            // The step is 0.5 / ratio logical pixels, half a device pixel at either scale. The
            // scan runs from just inside the rim to 8 beyond it.
            for (double r = kMarkerRadius - 1; r <= kMarkerRadius + 8; r += 0.5 / ratio) {
                const QColor c = shot.pixelColor(((middle + way * r) * ratio).toPoint());
                // The first white is recorded, then the first near-blue found after it.
                if (white < 0 && c == QColor(Qt::white))
                    white = r;
                if (white >= 0 && blue < 0 && std::abs(c.red() - kRingBlue.red()) < 6 &&
                    std::abs(c.green() - kRingBlue.green()) < 6 &&
                    std::abs(c.blue() - kRingBlue.blue()) < 6)
                    blue = r;
            }
            // White must begin no closer than one pixel inside the rim, and blue must follow
            // within 6 of the rim.
            EXPECT_GE(white, kMarkerRadius - 1) << "towards " << k * 45;
            EXPECT_GT(blue, white) << "towards " << k * 45;
            EXPECT_LE(blue, kMarkerRadius + 6) << "towards " << k * 45;
            const QPoint beyond = ((middle + way * (kMarkerRadius + 12)) * ratio).toPoint();
            // Twelve logical pixels beyond the rim, the ring's blue must no longer show.
            EXPECT_NE(shot.pixelColor(beyond), kRingBlue) << "towards " << k * 45;
        }
        EXPECT_GE(ways, 5);
    }
}
