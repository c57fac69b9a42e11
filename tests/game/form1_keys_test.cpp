// The board's keys, its clock, leaving a game and the options, through the real window.
#include "board_fixture.h"
#include "support/test_maps.h"

#include "game/board_files.h"
#include "game/map_colors.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace
{
double storedBrightness(const SettingsStore &store)
{
    return store.readDouble(QStringLiteral("Quillmere"), QStringLiteral("Properties"),
                            QStringLiteral("mybrightness"), -1.0);
}
} // namespace

TEST_F(BoardTest, TheWindowAsDesigned)
{
    Form1 &b = startGame(kPickProvinces);
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Maplore:    Press F1 for help"));
    EXPECT_EQ(b.size(), QSize(625, 549));
    EXPECT_TRUE(b.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(b.findChild<PictureBox *>(QStringLiteral("Picture2_7")), b.Picture2[7]);
    EXPECT_EQ(b.findChild<PictureBox *>(QStringLiteral("Picture3_0")), b.Picture3[0]);
    EXPECT_EQ(b.findChild<QLabel *>(QStringLiteral("Label3")), b.Label3);
    EXPECT_EQ(b.Picture2[7]->geometry(), QRect(156, 2, 430, 330));
    EXPECT_EQ(b.Picture6[9]->geometry(), QRect(534, 323, 10, 9));
    EXPECT_EQ(b.Picture4->geometry(), QRect(3, 2, 622, 477));
    EXPECT_FALSE(b.Picture4->isVisible());
    // The map picture is 619 wide in a 623 wide box: the rest shows the sea behind it.
    EXPECT_EQ(b.Picture1->backColor(), toQColor(kMapWater));
    EXPECT_EQ(b.Timer1->interval(), 250);
    EXPECT_EQ(b.Timer2->interval(), 300);
    // Buttons in province order when capitals are not played.
    for (int k = 0; k < canadaItems(); ++k)
        EXPECT_EQ(b.Picture3[k]->pos(), buttonSlotPosition(k, canadaItems())) << k;
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_FALSE(b.Picture6[i]->isVisible()) << i;
    // Only the province shapes take the keyboard focus (by Tab, never by a click), and they pass
    // every key but the arrows, Space and Return on to the window.
    for (const QWidget *child : b.findChildren<QWidget *>())
        EXPECT_EQ(child->focusPolicy(), child->objectName().startsWith(QStringLiteral("Picture2_"))
                                            ? Qt::TabFocus
                                            : Qt::NoFocus)
            << child->objectName().toStdString();
}

TEST_F(BoardTest, OnlyTheKeypadKeysChangeAndStoreTheBrightness)
{
    Form1 &b = startGame(kPickProvinces);
    const auto before = state.shadeColors;
    press(Qt::Key_Minus);
    press(Qt::Key_Plus);
    EXPECT_EQ(state.brightness, 1.0);
    EXPECT_EQ(state.shadeColors, before);
    EXPECT_EQ(storedBrightness(services.settings), -1.0);

    double expected = 1.0;
    for (int i = 0; i < 10; ++i) {
        press(Qt::Key_Minus, Qt::KeypadModifier);
        expected *= 0.95;
    }
    EXPECT_DOUBLE_EQ(state.brightness, expected);
    EXPECT_NEAR(state.brightness, std::pow(0.95, 10), 1e-12);
    for (int i = 0; i < canadaItems(); ++i) {
        const ColorRef base = state.baseColors[i];
        const auto scaled = [&](int channel) {
            return static_cast<int>(std::nearbyint(channel * expected));
        };
        EXPECT_EQ(b.Picture2[i]->backColor(),
                  QColor(scaled(redOf(base)), scaled(greenOf(base)), scaled(blueOf(base))))
            << i;
    }
    EXPECT_DOUBLE_EQ(storedBrightness(services.settings), expected);

    press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(state.brightness, expected * 1.05);

    // Abandoned, closed and loaded again: the stored brightness is the one read.
    press(Qt::Key_Escape);
    b.windowHandle()->close();
    startGame(kPickProvinces);
    EXPECT_NEAR(state.brightness, expected * 1.05, 1e-12);
}

TEST_F(BoardTest, BrightnessKeysStopAtTheBounds)
{
    startGame(kFindAll);
    for (int i = 0; i < 20; ++i)
        press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(state.brightness, kMaxBrightness);
    EXPECT_DOUBLE_EQ(storedBrightness(services.settings), kMaxBrightness);
    for (int i = 0; i < 80; ++i)
        press(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(state.brightness, kMinBrightness);
}

TEST_F(BoardTest, ABrightnessKeyTakesTheWhiteHighlightOff)
{
    const auto expectPlainShades = [&](Form1 &b) {
        for (int i = 0; i < canadaItems(); ++i)
            EXPECT_EQ(b.Picture2[i]->backColor(), shade(i)) << i;
    };
    // The pointer's highlight.
    Form1 &b = startGame(kPickProvinces);
    const int hovered = state.turnOrder[1];
    // From the sea first: a move to where the pointer already is (an earlier test's province)
    // is no move at all.
    moveTo(mapPoint(600, 20));
    moveTo(provincePoint(hovered));
    ASSERT_EQ(b.Picture2[hovered]->backColor(), QColor(Qt::white));
    press(Qt::Key_Minus, Qt::KeypadModifier);
    expectPlainShades(b);

    // The flashing of Pick Names: the reset shows the asked shape white.
    press(Qt::Key_Escape);
    startGame(kPickNames);
    ASSERT_EQ(b.Picture2[state.targetIndex]->backColor(), QColor(Qt::white));
    press(Qt::Key_Plus, Qt::KeypadModifier);
    expectPlainShades(b);
}

TEST_F(BoardTest, F1TwiceBringsBackTheGameMapWhileTheClockRuns)
{
    Form1 &b = startGame(kPickProvinces);
    const QImage before = b.grab().toImage();
    press(Qt::Key_F1);
    EXPECT_TRUE(b.Picture4->isVisible());
    // Read on first showing: the box shows the names map, not an empty picture.
    EXPECT_EQ(b.Picture4->picture(),
              loadPicture(gameMap->picturePath(QStringLiteral("namesmap.jpg"))));
    EXPECT_TRUE(state.namesMapShown);
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Maplore:    Press F1 for help"));
    time.now += 3.5;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return state.timeText == QStringLiteral("00:03:50"); }, 3000));
    press(Qt::Key_F1);
    EXPECT_FALSE(b.Picture4->isVisible());
    EXPECT_FALSE(state.namesMapShown);
    EXPECT_TRUE(b.Timer1->isActive());
    // Everything but the clock face looks as before.
    QImage after = b.grab().toImage();
    QImage was = before;
    const QRect face(b.Picture13->mapTo(&b, QPoint(0, 0)), b.Picture13->size());
    QPainter(&after).fillRect(face, Qt::black);
    QPainter(&was).fillRect(face, Qt::black);
    EXPECT_EQ(after, was);
}

TEST_F(BoardTest, EscapeAbandonsTheGameAndKeepsTheBoardLoaded)
{
    Form1 &b = startGame(kPickNames);
    const auto colours = state.baseColors;
    bool stillRunning = false;
    QTimer::singleShot(0, &b, [&] { press(Qt::Key_Escape); });
    QTimer::singleShot(5000, &b, [&] {
        stillRunning = true;
        b.done(0);
    });
    b.exec();
    EXPECT_FALSE(stillRunning);
    EXPECT_TRUE(state.gameAborted);
    EXPECT_FALSE(b.isVisible());
    EXPECT_FALSE(b.Timer1->isActive());
    EXPECT_TRUE(b.Timer2->isActive()); // the flash runs on until the next game sets it
    EXPECT_FALSE(b.isUnloaded());

    Form1 &again = startGame(kPickProvinces);
    EXPECT_EQ(&again, &b);
    EXPECT_FALSE(state.gameAborted);
    EXPECT_EQ(state.baseColors, colours);
}

TEST_F(BoardTest, TheCloseBoxUnloadsAndTheNextGameIsSetUpAfresh)
{
    Form1 &b = startGame(kPickProvinces);
    press(Qt::Key_F1);
    const auto colours = state.baseColors;
    b.windowHandle()->close();
    EXPECT_TRUE(state.gameAborted);
    EXPECT_FALSE(b.isVisible());
    EXPECT_TRUE(b.isUnloaded());
    EXPECT_FALSE(b.Timer1->isActive());
    EXPECT_FALSE(b.Timer2->isActive());
    EXPECT_EQ(b.findChild<PictureBox *>(QStringLiteral("Picture2_5")), nullptr);
    EXPECT_EQ(b.findChild<PictureBox *>(QStringLiteral("Picture3_12")), nullptr);
    EXPECT_EQ(b.findChild<PictureBox *>(QStringLiteral("Picture6_1")), nullptr);
    EXPECT_FALSE(b.Picture2[0]->hasPicture());
    EXPECT_FALSE(b.Picture3[0]->hasPicture());

    Form1 &next = startGame(kPickProvinces);
    EXPECT_NE(&next, &b);
    EXPECT_NE(state.baseColors, colours);
    EXPECT_FALSE(next.Picture4->isVisible());
    EXPECT_FALSE(state.namesMapShown);
    EXPECT_NE(next.findChild<PictureBox *>(QStringLiteral("Picture2_5")), nullptr);
}

TEST_F(BoardTest, TheClockShowsTimeFromALateStartOnItsFace)
{
    time.now = 10'000'000.0;
    Form1 &b = startGame(kPickProvinces);
    // Digit pictures of our own, each a different colour with a mark at its own height.
    for (int d = 0; d < 10; ++d) {
        QImage digit(24, 35, QImage::Format_RGB32);
        digit.fill(QColor(20 * d, 200 - 15 * d, 90));
        for (int x = 0; x < 24; ++x)
            digit.setPixelColor(x, 3 * d, Qt::white);
        b.Picture12[d]->setPicture(digit);
    }
    time.now = 10'000'000.0 + 445.25;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return state.timeText == QStringLiteral("07:25:25"); }, 3000));
    EXPECT_EQ(state.elapsedSeconds, 445.25f);

    const QImage face = b.Picture13->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::array<int, 6> xs{5, 29, 62, 85, 119, 143};
    const std::array<int, 6> digits{0, 7, 2, 5, 2, 5};
    for (int p = 0; p < 6; ++p) {
        // The second seconds place starts 23 pixels after the first and covers its last column.
        const int width = p < 5 ? std::min(24, xs[p + 1] - xs[p]) : 24;
        const QImage expected = b.Picture12[digits[p]]->picture().copy(0, 0, width, 35);
        EXPECT_EQ(face.copy(xs[p], 7, width, 35), expected) << "place " << p;
    }

    // The clock stops with an abandoned game; the next game keeps the old time until it ticks.
    press(Qt::Key_Escape);
    time.now += 100.0;
    QTest::qWait(300);
    EXPECT_EQ(state.timeText, QStringLiteral("07:25:25"));
    startGame(kPickProvinces);
    press(Qt::Key_Escape);
    EXPECT_EQ(state.timeText, QStringLiteral("07:25:25"));
    EXPECT_EQ(state.elapsedSeconds, 445.25f);
}

TEST_F(BoardTest, CapitalModeNamesCapitalsShowsStarsAndCapitalButtons)
{
    state.optPlayCapitals = true;
    Form1 &b = startGame(kPickProvinces);
    EXPECT_EQ(b.Label3->text(), state.capitalNames[state.targetIndex]);
    EXPECT_EQ(b.Picture3[9]->pos(), QPoint(4, 476));   // Charlottetown first
    EXPECT_EQ(b.Picture3[5]->pos(), QPoint(235, 533)); // Yellowknife last
    for (int i = 0; i < canadaItems(); ++i) {
        EXPECT_TRUE(b.Picture6[i]->isVisible()) << i;
        EXPECT_TRUE(
            showsPictureFile(b.Picture3[i], nameButtonPath(*gameMap, ButtonMark::None, i, true)))
            << i;
    }
    const int right = state.targetIndex;
    click(provincePoint(right));
    const int missed = state.targetIndex;
    click(provincePoint(right));
    EXPECT_TRUE(showsPictureFile(b.Picture3[right],
                                 nameButtonPath(*gameMap, ButtonMark::Right, right, true)));
    EXPECT_TRUE(showsPictureFile(b.Picture3[missed],
                                 nameButtonPath(*gameMap, ButtonMark::Wrong, missed, true)));

    // The option off again: stars hidden, plain province buttons in province order.
    state.optPlayCapitals = false;
    startGame(kPickProvinces);
    for (int i = 0; i < canadaItems(); ++i) {
        EXPECT_FALSE(b.Picture6[i]->isVisible()) << i;
        EXPECT_EQ(b.Picture3[i]->pos(), buttonSlotPosition(i, canadaItems())) << i;
        EXPECT_TRUE(
            showsPictureFile(b.Picture3[i], nameButtonPath(*gameMap, ButtonMark::None, i, false)))
            << i;
    }
    EXPECT_EQ(b.Label3->text(), state.provinceNames[state.targetIndex]);
}

TEST_F(BoardTest, WithoutLeaveOptionsARightAnswerLeavesShapeAndButtonPlain)
{
    state.optLeaveShapes = false;
    state.optLeaveNames = false;
    Form1 &b = startGame(kPickProvinces);
    const int right = state.targetIndex;
    click(provincePoint(right));
    EXPECT_FALSE(b.Picture2[right]->hasPicture());
    EXPECT_EQ(b.Picture2[right]->backColor(), shade(right)); // the click's highlight is gone
    EXPECT_TRUE(showsPictureFile(b.Picture3[right],
                                 nameButtonPath(*gameMap, ButtonMark::None, right, false)));
    // A wrong answer marks the asked province's button all the same.
    const int missed = state.targetIndex;
    click(provincePoint(right));
    EXPECT_TRUE(showsPictureFile(b.Picture3[missed],
                                 nameButtonPath(*gameMap, ButtonMark::Wrong, missed, false)));
    // Solved without a raised shape, it is highlighted like any other.
    moveTo(provincePoint(missed));
    moveTo(provincePoint(right));
    EXPECT_EQ(b.Picture2[right]->backColor(), QColor(Qt::white));
}
