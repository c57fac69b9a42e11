// The board played by keys alone: the arrows, Return and Space, where the focus starts, the
// focus ring on every shade, and what assistive tools hear as the focus moves.
#include "board_fixture.h"
#include "support/test_maps.h"

#include "game/board_rules.h"
#include "platform/direction_rule.h"
#include "platform/focus_ring.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "support/window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <queue>
#include <vector>

namespace
{
const QColor kRingBlue(75, 85, 190);

// The arrows that take the focus from one province to another, by the direction rule.
std::vector<Qt::Key> arrowsBetween(int from, int to)
{
    const auto points = provinceFocusPoints(canadaMap());
    const std::pair<Direction, Qt::Key> arrows[] = {{Direction::Left, Qt::Key_Left},
                                                    {Direction::Right, Qt::Key_Right},
                                                    {Direction::Up, Qt::Key_Up},
                                                    {Direction::Down, Qt::Key_Down}};
    std::vector<std::vector<Qt::Key>> path(canadaItems());
    std::vector<bool> seen(canadaItems(), false);
    std::queue<int> next;
    next.push(from);
    seen[from] = true;
    while (!next.empty()) {
        const int at = next.front();
        next.pop();
        for (const auto &[direction, key] : arrows) {
            const int reached = nextInDirection(points, at, direction);
            if (reached >= 0 && !seen[reached]) {
                seen[reached] = true;
                path[reached] = path[at];
                path[reached].push_back(key);
                next.push(reached);
            }
        }
    }
    return path[to];
}
} // namespace

class KeyboardBoardTest : public BoardTest
{
protected:
    // A fresh board each time: offscreen, a board shown again is not made the active window (the
    // program's board shown again is covered by the test that plays through the real program).
    Form1 &startKeyboardGame(GameType type)
    {
        board.reset();
        Form1 &b = startGame(type);
        b.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&b));
        return b;
    }
    // Which element of an array has the focus, or -1.
    template <typename Array> int focusedIn(const Array &controls) const
    {
        for (int i = 0; i < canadaItems(); ++i)
            if (controls[i] != nullptr && controls[i]->hasFocus())
                return i;
        return -1;
    }
    void arrowsTo(int from, int to)
    {
        for (Qt::Key key : arrowsBetween(from, to))
            press(key);
    }
    FocusRing *ring() const { return board->findChild<FocusRing *>(); }
    bool ringShown() const { return ring() != nullptr && ring()->isVisible(); }

    KeyboardPlay keys;
};

TEST_F(KeyboardBoardTest, KeysAloneFinishEveryGameOnTheControlsAClickWould)
{
    struct Case {
        GameType type;
        bool capitals;
    } cases[] = {{kPickProvinces, false},
                 {kFindAll, false},
                 {kPickProvinces, true},
                 {kFindAll, true},
                 {kPickNames, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.type << " capitals " << c.capitals);
        state.optPlayCapitals = c.capitals;
        Form1 &b = startKeyboardGame(c.type);
        const bool names = c.type == kPickNames;
        const auto &answering = names ? b.Picture3 : c.capitals ? b.Picture6 : b.Picture2;
        // The focus starts on the first name button's province, whatever is asked.
        EXPECT_EQ(focusedIn(answering), buttonForSlot(state, 0));
        int presses = 0;
        while (b.isVisible() && presses < 200) {
            const int at = focusedIn(answering);
            ASSERT_GE(at, 0);
            const int target = state.targetIndex;
            if (names) {
                // Tab runs along the buttons' slots.
                while (focusedIn(answering) != target && presses++ < 200)
                    press(Qt::Key_Tab);
            } else {
                arrowsTo(at, target);
            }
            ASSERT_EQ(focusedIn(answering), target);
            press(presses % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
            ++presses;
            // A new question leaves the focus where it was.
            if (b.isVisible()) {
                EXPECT_EQ(focusedIn(answering), target);
            }
        }
        EXPECT_FALSE(b.isVisible());
        EXPECT_EQ(state.rightCount, 13);
        EXPECT_FALSE(state.gameAborted);
    }
}

TEST_F(KeyboardBoardTest, OnlyTheAnsweringControlsTakeTheFocusAndTheBoardKeysStillWork)
{
    Form1 &b = startKeyboardGame(kPickProvinces);
    for (const QWidget *child : b.findChildren<QWidget *>()) {
        const bool shape = child->objectName().startsWith(QStringLiteral("Picture2_"));
        EXPECT_EQ(child->focusPolicy(), shape ? Qt::TabFocus : Qt::NoFocus)
            << child->objectName().toStdString();
    }
    ASSERT_TRUE(b.Picture2[0]->hasFocus());
    // A wrong key on a focused province answers nothing; the board's own keys keep their use.
    press(Qt::Key_A);
    press(Qt::Key_Minus);
    EXPECT_EQ(state.turnPos, 0);
    EXPECT_EQ(state.brightness, 1.0);
    press(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_LT(state.brightness, 1.0);
    press(Qt::Key_F1);
    EXPECT_TRUE(b.Picture4->isVisible());
    press(Qt::Key_F1);
    press(Qt::Key_Escape);
    EXPECT_TRUE(state.gameAborted);
    EXPECT_FALSE(b.isVisible());
}

TEST_F(KeyboardBoardTest, ReturnDuringPracticesRevealWaitsLikeAClick)
{
    Form1 &b = startKeyboardGame(kPractice);
    const int asked = state.targetIndex;
    const int wrong = asked == 0 ? 1 : 0;
    arrowsTo(0, wrong);
    press(Qt::Key_Return);
    ASSERT_TRUE(b.isRevealing());
    const int turn = state.turnPos;
    press(Qt::Key_Return);
    EXPECT_EQ(state.turnPos, turn);
    tick(b.revealTimer);
}

TEST_F(KeyboardBoardTest, TheRingShowsAfterAKeyOnEveryShadeAndGoesWithTheMouse)
{
    Form1 &b = startKeyboardGame(kPickProvinces);
    const QImage before = b.grab().toImage();
    // The focus is on the first province from the start, but no key has moved it: no ring.
    EXPECT_FALSE(ringShown());
    press(Qt::Key_Right); // Alberta to Saskatchewan
    ASSERT_TRUE(b.Picture2[11]->hasFocus());
    ASSERT_TRUE(ringShown());

    // Saskatchewan's 8 x 8 outline; the ring lies just outside it on every side: two pixels of
    // white, then two of the game's blue. The two are far enough apart that one of them stands
    // out from any colour around, black to white.
    const QPoint corner = provincePoint(11) - QPoint(4, 4);
    const QPoint mid = corner + QPoint(3, 3);
    struct Band {
        QPoint white, blue;
    };
    const Band bands[] = {{{corner.x() - 1, mid.y()}, {corner.x() - 4, mid.y()}},
                          {{corner.x() + 9, mid.y()}, {corner.x() + 10, mid.y()}},
                          {{mid.x(), corner.y() - 2}, {mid.x(), corner.y() - 3}},
                          {{mid.x(), corner.y() + 8}, {mid.x(), corner.y() + 11}}};
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        const QImage shot = b.grab().toImage();
        EXPECT_EQ(shot.pixelColor(mid), shade(11)) << "the shape itself keeps its look";
        for (const Band &band : bands) {
            EXPECT_EQ(shot.pixelColor(band.white), QColor(Qt::white))
                << band.white.x() << "," << band.white.y();
            EXPECT_EQ(shot.pixelColor(band.blue), kRingBlue)
                << band.blue.x() << "," << band.blue.y();
        }
        // Outside the two bands the board is as it was.
        const QPoint beyond = bands[0].blue - QPoint(2, 0);
        EXPECT_NE(shot.pixelColor(beyond), kRingBlue);
    };
    check("normal brightness");

    // The mouse: the ring goes, and the board looks exactly as it did before any key.
    click(mapPoint(600, 20));
    EXPECT_FALSE(ringShown());
    EXPECT_EQ(b.grab().toImage(), before);
    press(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_FALSE(ringShown()) << "a key that moves no focus brings no ring";

    press(Qt::Key_Left);
    press(Qt::Key_Right);
    for (int i = 0; i < 80; ++i)
        press(Qt::Key_Minus, Qt::KeypadModifier);
    check("darkest");
    for (int i = 0; i < 160; ++i)
        press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(state.brightness, kMaxBrightness);
    check("lightest");
}

TEST_F(KeyboardBoardTest, FocusChangesTellOnlyNeutralNamesToAssistiveTools)
{
    static std::vector<std::pair<QString, QAccessible::Role>> heard;
    heard.clear();
    // The screen reader's bridge switches the accessibility layer on once it has reached the
    // accessibility bus; offscreen there is none, and the test is run on an X screen with one.
    QAccessible::setActive(true);
    const bool active = QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
    // The run on the accessibility bus must not pass by skipping.
    ASSERT_TRUE(active || qEnvironmentVariableIsEmpty("MAPLORE_ACCESSIBILITY_BUS"))
        << "the accessibility bridge never switched on";
    if (!active)
        GTEST_SKIP() << "no accessibility bridge here; form1_keyboard_atspi_test runs this";
    QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        if (event->type() != QAccessible::Focus)
            return;
        QAccessibleInterface *control = event->accessibleInterface();
        heard.emplace_back(control ? control->text(QAccessible::Name) : QString(),
                           control ? control->role() : QAccessible::NoRole);
    });
    startKeyboardGame(kPickProvinces);
    heard.clear();
    press(Qt::Key_Right);
    press(Qt::Key_Up);
    press(Qt::Key_Tab);
    ASSERT_EQ(heard.size(), 3u);
    for (const auto &[name, role] : heard) {
        EXPECT_EQ(name, QStringLiteral("province on the map"));
        EXPECT_EQ(role, QAccessible::Button);
    }
    press(Qt::Key_Escape);

    state.optPlayCapitals = true;
    startKeyboardGame(kPickProvinces);
    heard.clear();
    press(Qt::Key_Left);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, QStringLiteral("capital city"));
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_NE(board->Picture6[i]->accessibleName(), state.capitalNames[i]);
    press(Qt::Key_Escape);

    // In Pick Names the buttons say the names they show, as they always did.
    state.optPlayCapitals = false;
    startKeyboardGame(kPickNames);
    heard.clear();
    press(Qt::Key_Tab);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, state.provinceNames[1]);
    QAccessible::installUpdateHandler(nullptr);
}
