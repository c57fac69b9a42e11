// The menu by keys alone: Tab in reading order, the arrows, Space and Return on the picture
// buttons and tick boxes, F1 whatever has the focus, and the focus ring at the screen's scale.
#include "menu/form3.h"
#include "menu/form4.h"
#include "menu/hyperlink_label.h"
#include "menu_fixture.h"
#include "platform/focus_ring.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QTest>
#include <QUrl>
#include <algorithm>

namespace
{
// The ring's outer band colour, checked pixel by pixel below.
const QColor kRingBlue(75, 85, 190);

// The menu is shown and made the active window, because focusWidget() returns null until the
// window is active.
class MenuKeys : public MenuFixture
{
protected:
    MenuKeys()
    {
        menu = std::make_unique<Form3>(state, services);
        // Ending the program is ignored here; these tests only follow the focus.
        menu->setProgramEnd([] {});
        menu->show();
        menu->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    }
    ~MenuKeys() override { menu.reset(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(menu->windowHandle(), key, modifiers);
    }
    QString focused() const
    {
        const QWidget *w = QApplication::focusWidget();
        // An empty name when nothing has focus, so a lost focus shows up as "" in a failed
        // comparison.
        return w != nullptr ? w->objectName() : QString();
    }
    bool ringShown() const
    {
        // False when no ring exists yet as well as when it is hidden.
        const auto *ring = menu->findChild<FocusRing *>();
        return ring != nullptr && ring->isVisible();
    }

    KeyboardPlay keys;
    std::unique_ptr<Form3> menu;
};
} // namespace

TEST_F(MenuKeys, TabVisitsEveryControlInReadingOrder)
{
    // Twelve controls. Tab from the last one wraps to the first, and Shift+Tab from the first goes
    // to the last.
    const QStringList order{QStringLiteral("Picture2_0"),       QStringLiteral("Picture4_0"),
                            QStringLiteral("Picture3_0"),       QStringLiteral("Picture1_1"),
                            QStringLiteral("Picture5_1"),       QStringLiteral("Picture5_2"),
                            QStringLiteral("Picture6_0"),       QStringLiteral("PracticeButton_0"),
                            QStringLiteral("ProgressButton_0"), QStringLiteral("Picture7_0"),
                            QStringLiteral("languageSwitch_0"), QStringLiteral("webLink")};
    EXPECT_EQ(focused(), order[0]) << "the window opens with the first game button";
    QStringList visited{focused()};
    for (int i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        visited << focused();
    }
    EXPECT_EQ(visited, order);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), order[0]);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), order.last());
}

TEST_F(MenuKeys, ArrowsGoToTheNeighbouringButton)
{
    // The arrows follow the layout: Right along the top row, Down and Left across the new buttons
    // and the bottom row, then Up through the tick boxes back to Pick Provinces.
    const struct {
        Qt::Key key;
        const char *to;
    } moves[] = {{Qt::Key_Right, "Picture4_0"},      {Qt::Key_Right, "Picture3_0"},
                 {Qt::Key_Down, "ProgressButton_0"}, {Qt::Key_Left, "PracticeButton_0"},
                 {Qt::Key_Down, "languageSwitch_0"}, {Qt::Key_Left, "Picture7_0"},
                 {Qt::Key_Up, "Picture6_0"},         {Qt::Key_Up, "Picture5_2"},
                 {Qt::Key_Up, "Picture5_1"},         {Qt::Key_Up, "Picture1_1"},
                 {Qt::Key_Up, "Picture2_0"}};
    for (const auto &m : moves) {
        press(m.key);
        EXPECT_EQ(focused(), QString::fromLatin1(m.to));
    }
}

TEST_F(MenuKeys, SpaceAndReturnTickTheBoxesAndTheFocusStaysOnThem)
{
    const bool leaveShapes = state.optLeaveShapes;
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    // Three Tabs from Pick Provinces reach the leave-shapes tick box, whichever of its two images
    // is showing.
    ASSERT_TRUE(focused().startsWith(QStringLiteral("Picture1_")));
    press(Qt::Key_Space);
    EXPECT_NE(state.optLeaveShapes, leaveShapes);
    // The focus moves to the image now shown: index 1 when the option is on, 0 when it is off.
    EXPECT_EQ(focused(), QStringLiteral("Picture1_%1").arg(state.optLeaveShapes ? 1 : 0));
    press(Qt::Key_Return);
    EXPECT_EQ(state.optLeaveShapes, leaveShapes);
    EXPECT_EQ(focused(), QStringLiteral("Picture1_%1").arg(leaveShapes ? 1 : 0));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    const bool capitals = state.optPlayCapitals;
    press(Qt::Key_Space);
    EXPECT_NE(state.optPlayCapitals, capitals);
    // The capitals box uses images 2 (off) and 3 (on) of Picture5.
    EXPECT_EQ(focused(), QStringLiteral("Picture5_%1").arg(state.optPlayCapitals ? 3 : 2));
}

TEST_F(MenuKeys, ReturnPressesAButtonAndTheFocusComesBackToIt)
{
    // The link opens its address with Return as with a click.
    QUrl opened;
    // The opener only records the address, so Return can be checked without starting a browser.
    menu->webLink->setOpener([&](const QUrl &url) { opened = url; });
    // Shift+Tab from the first button wraps round to the link, the last control in order.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), QStringLiteral("webLink"));
    press(Qt::Key_Return);
    EXPECT_EQ(opened, QUrl(menu->webLink->text()));

    // F1 opens the help whatever has the focus.
    press(Qt::Key_Tab);  // round to Pick Provinces
    press(Qt::Key_Down); // the first tick box
    ASSERT_EQ(focused(), QStringLiteral("Picture1_1"));
    bool helpOpened = false;
    whenModalOpens(&watches, QStringLiteral("Form4"), [&](QWidget *help) {
        helpOpened = true;
        help->close();
    });
    press(Qt::Key_F1);
    EXPECT_TRUE(helpOpened);
}

TEST_F(MenuKeys, AfterItsWindowTheFocusIsBackOnThePressedButton)
{
    // Six Tabs from Pick Provinces reach the High Scores button.
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("Picture6_0"));
    bool listsOpened = false;
    whenModalOpens(&watches, QStringLiteral("HighScores"), [&](QWidget *lists) {
        listsOpened = true;
        // Seen from the open window, the menu keeps its pressed button as its focus.
        EXPECT_EQ(menu->focusWidget(), menu->Picture6[1]);
        lists->close();
    });
    press(Qt::Key_Return);
    EXPECT_TRUE(listsOpened);
    EXPECT_TRUE(menu->Picture6[0]->isVisible());
    // Once the window closes, the resting image shows again and takes back the focus.
    EXPECT_EQ(menu->focusWidget(), menu->Picture6[0]);
}

TEST_F(MenuKeys, TheRingAtTheScreensScaleOnlyAfterAKeyAndGoneWithTheMouse)
{
    // The image before any key is pressed, to compare against once the mouse hides the ring.
    const QImage before = menu->grab().toImage();
    EXPECT_FALSE(ringShown());
    press(Qt::Key_Tab);
    // Tab and then Shift+Tab return to Pick Provinces, now with the ring drawn, because it only
    // appears after a key.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), QStringLiteral("Picture2_0"));
    ASSERT_TRUE(ringShown());

    // Pick Provinces: 134 x 44 at (53, 123). Two pixels of white, then two of blue, outside it;
    // at 2x each logical pixel is four screen pixels, all of the band's colour.
    const QImage shot = menu->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Returns every screen pixel under one logical pixel; for example, at ratio 2 the point (52,
    // 144) covers x 104 to 105 and y 288 to 289.
    const auto pixels = [&](QPoint logical) {
        QList<QColor> colours;
        for (int dy = 0; dy < ratio; ++dy)
            for (int dx = 0; dx < ratio; ++dx)
                colours << shot.pixelColor(
                    QPoint(logical.x() * ratio + dx, logical.y() * ratio + dy));
        return colours;
    };
    const auto all = [](const QList<QColor> &colours, QColor c) {
        return std::all_of(colours.begin(), colours.end(), [c](QColor p) { return p == c; });
    };
    const QRect button(53, 123, 134, 44);
    // For this rectangle the middle is (119, 144), right() is 186 and bottom() is 166.
    const int midY = button.center().y();
    const int midX = button.center().x();
    EXPECT_TRUE(all(pixels({button.left() - 1, midY}), Qt::white));
    EXPECT_TRUE(all(pixels({button.left() - 2, midY}), Qt::white));
    EXPECT_TRUE(all(pixels({button.left() - 3, midY}), kRingBlue));
    EXPECT_TRUE(all(pixels({button.left() - 4, midY}), kRingBlue));
    EXPECT_TRUE(all(pixels({button.right() + 1, midY}), Qt::white));
    EXPECT_TRUE(all(pixels({button.right() + 4, midY}), kRingBlue));
    EXPECT_TRUE(all(pixels({midX, button.top() - 2}), Qt::white));
    EXPECT_TRUE(all(pixels({midX, button.bottom() + 3}), kRingBlue));
    // The button itself is untouched.
    EXPECT_EQ(shot.pixelColor(QPoint(midX, midY) * ratio),
              before.pixelColor(QPoint(midX, midY) * ratio));

    // A click near the top-left corner, away from the buttons, hides the ring, and the whole
    // window looks exactly as it did before any key.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(ringShown());
    EXPECT_EQ(menu->grab().toImage(), before);
}
