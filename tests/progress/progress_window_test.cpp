// The Progress window on the program's own map and outlines: the colours on a grab of the
// window for a known history, the capitals switch, a province's record, the charts and
// "Forget my progress".
#include "game/game_state.h"
#include "platform/keyboard_play.h"
#include "platform/language.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "progress/progress_store.h"
#include "progress/progress_window.h"
#include "progress/score_chart.h"
#include "support/plain_text.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Province i has been answered so that its step is i % 5; in capital mode only Toronto's
// capital (item 8) is known.
void writeHistory(ProgressStore &store)
{
    // Each string is an answer history read one mark at a time, 'r' for a right answer and 'w' for
    // a wrong one. The tests expect the history at index k to rate as step k, so province i ends
    // on step i % 5. Over the thirteen items the string lengths add up to 21 answers, the count
    // the chart test still finds after the player says no to forgetting.
    const char *const kMarks[kMasterySteps] = {"", "rw", "r", "wrr", "rrr"};
    const QDateTime start(QDate(2026, 2, 1), QTime(12, 0), Qt::UTC);
    // The first game holds every answer. The second Pick Provinces game, three days later, records
    // none and only adds a finished score, so the first chart gets two points: 640, then 910.
    const std::int64_t game =
        store.startGame({canadaMap().id, kProgressPickProvinces, false, true, true, start});
    // A right answer names the province itself and a wrong one names the next item modulo 13. Each
    // answer takes 1 + i seconds, so province 3's wrong, right, right are 4 s apiece.
    for (int i = 0; i < canadaItems(); ++i)
        for (const char *mark = kMarks[i % 5]; *mark != '\0'; ++mark)
            store.recordAnswer(game, i, *mark == 'r' ? i : (i + 1) % 13, *mark == 'r', 1.0 + i,
                               start.addSecs(i));
    store.endGame(game, 640, true);
    const std::int64_t later = store.startGame(
        {canadaMap().id, kProgressPickProvinces, false, true, true, start.addDays(3)});
    store.endGame(later, 910, true);
    // The capitals game answers only item 8, three times right, which the tests read as step 4 and
    // 'Asked: 3'. Ending it with false leaves it abandoned, so the chart that shows finished games
    // only stays empty.
    const std::int64_t capitals =
        store.startGame({canadaMap().id, kProgressFindAll, true, true, true, start.addDays(4)});
    for (int k = 0; k < 3; ++k)
        store.recordAnswer(capitals, 8, 8, true, 2.0, start.addDays(4));
    store.endGame(capitals, -200, false);
}

// A point of the window inside province i's outline: the middle of the outline's widest band,
// moved off any star shown there.
QPoint insideProvince(const ProgressWindow &window, int i)
{
    // The mask is a set of rectangles. The strict comparison keeps the first of equal areas, and
    // the empty starting rectangle has area 0, so any non-empty band replaces it.
    const PictureBox *shape = window.shapes[static_cast<std::size_t>(i)];
    QRect best;
    for (const QRect &rect : shape->mask())
        if (rect.width() * rect.height() > best.width() * best.height())
            best = rect;
    // The point is mapped from the outline's coordinates to the window's, because both the grab
    // and the mouse events work in window coordinates.
    QPoint point = shape->mapTo(&window, best.center());
    const PictureBox *star = window.stars[static_cast<std::size_t>(i)];
    const QRect starRect(star->mapTo(&window, QPoint(0, 0)), star->size());
    // Within two pixels of a visible star, the pixel may belong to the star or its edge rather
    // than the mastery colour, so the band's top-left corner is used instead.
    if (star->isVisible() && starRect.adjusted(-2, -2, 2, 2).contains(point))
        point = shape->mapTo(&window, best.topLeft());
    return point;
}

class ProgressWindowTest : public ::testing::Test
{
protected:
    // Every test starts from the same history, written before any window opens, with the art read
    // from the program folder that the environment names.
    ProgressWindowTest()
    {
        setProgramFolder(qEnvironmentVariable("MAPLORE_PROGRAM_DIR"));
        writeHistory(store);
    }
    // Clearing the program folder keeps this fixture's folder from reaching later tests.
    ~ProgressWindowTest() override { setProgramFolder(QString()); }

    // Members are built in declaration order, so the folder exists before the store opens a file
    // inside it, and it is destroyed after the store.
    TempFolder folder;
    ProgressStore store{folder.file(QStringLiteral("progress.sqlite"))};
};

} // namespace

TEST_F(ProgressWindowTest, MapColoursOnAGrabFollowTheHistoryInBothModes)
{
    ASSERT_TRUE(QFile::exists(programPath(QStringLiteral("StatesUp/0.rgn"))))
        << "the art of the build's program folder is missing";
    ProgressWindow window(canadaMap(), &store);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The grab renders the window, so the colours checked are the ones actually painted, not just
    // the steps the window holds.
    QImage grab = window.grab().toImage();
    for (int i = 0; i < canadaItems(); ++i) {
        EXPECT_EQ(window.shownSteps()[static_cast<std::size_t>(i)], i % 5) << i;
        EXPECT_EQ(grab.pixelColor(insideProvince(window, i)), masteryColor(i % 5))
            << "province " << i;
    }
    // Each legend swatch must show the same colour as the provinces of its step, so the legend and
    // the map cannot disagree.
    for (int step = 0; step < kMasterySteps; ++step) {
        const QLabel *swatch = window.legendSwatches[static_cast<std::size_t>(step)];
        EXPECT_EQ(grab.pixelColor(swatch->geometry().center()), masteryColor(step)) << step;
    }

    // The click at (8, 12) lands inside the check box. In capital mode only item 8 is known, so it
    // alone shows step 4 and the rest show step 0, and every province shows its star.
    QTest::mouseClick(window.capitalsSwitch, Qt::LeftButton, {}, QPoint(8, 12)); // its box
    ASSERT_TRUE(window.capitalsSwitch->isChecked());
    grab = window.grab().toImage();
    for (int i = 0; i < canadaItems(); ++i) {
        const int step = i == 8 ? 4 : 0;
        EXPECT_EQ(grab.pixelColor(insideProvince(window, i)), masteryColor(step))
            << "capital " << i;
        EXPECT_TRUE(window.stars[static_cast<std::size_t>(i)]->isVisible());
    }
}

TEST_F(ProgressWindowTest, PointingAtAProvinceShowsItsRecord)
{
    ProgressWindow window(canadaMap(), &store);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Nothing is chosen when the window opens, so the record starts empty.
    EXPECT_TRUE(window.recordLabel->text().isEmpty());

    // Province 3: wrong, right, right, 4 s each.
    QTest::mouseMove(window.windowHandle(), insideProvince(window, 3));
    // Hovering over a province is enough to show its record, with no click needed.
    QString record = window.recordLabel->text();
    EXPECT_TRUE(record.startsWith(canadaMap().items[size_t(3)].name.en)) << qPrintable(record);
    EXPECT_TRUE(record.contains(QStringLiteral("Asked: 3"))) << qPrintable(record);
    EXPECT_TRUE(record.contains(QStringLiteral("Right: 2"))) << qPrintable(record);
    // The typical time is formatted with the current locale and one decimal, so the decimal mark
    // follows the machine's settings.
    EXPECT_TRUE(record.contains(QStringLiteral("Typical time: ") + QLocale().toString(4.0, 'f', 1)))
        << qPrintable(record);
    EXPECT_TRUE(record.contains(masteryName(3))) << qPrintable(record);

    // Province 0 was never asked, so its record says Asked: 0 and Last seen: never.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, insideProvince(window, 0));
    record = window.recordLabel->text();
    EXPECT_TRUE(record.startsWith(canadaMap().items[size_t(0)].name.en)) << qPrintable(record);
    EXPECT_TRUE(record.contains(QStringLiteral("Asked: 0"))) << qPrintable(record);
    EXPECT_TRUE(record.contains(QStringLiteral("Last seen: never"))) << qPrintable(record);

    QTest::mouseClick(window.capitalsSwitch, Qt::LeftButton, {}, QPoint(8, 12)); // its box
    // After the switch, the record names item 8 by its capital and counts the capitals game's
    // three answers.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, insideProvince(window, 8));
    record = window.recordLabel->text();
    EXPECT_TRUE(record.startsWith(canadaMap().items[size_t(8)].capital->en)) << qPrintable(record);
    EXPECT_TRUE(record.contains(QStringLiteral("Asked: 3"))) << qPrintable(record);
}

TEST_F(ProgressWindowTest, ChartsShowFinishedGamesAndForgettingAsksFirst)
{
    int asked = 0;
    bool answer = false;
    // The injected question stands in for a dialog. It counts each time forgetting asks, and it
    // returns whatever answer holds at the moment of the click.
    ProgressWindow window(canadaMap(), &store, nullptr, [&](QWidget *, const QString &question) {
        ++asked;
        EXPECT_FALSE(question.isEmpty());
        return answer;
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Chart 0 holds the two finished Pick Provinces games in the order they were played. Chart 2
    // has no games at all.
    ASSERT_EQ(window.charts[0]->points().size(), 2);
    EXPECT_EQ(window.charts[0]->points()[0].score, 640);
    EXPECT_EQ(window.charts[0]->points()[1].score, 910);
    EXPECT_TRUE(window.charts[1]->points().isEmpty()); // its only game was abandoned
    EXPECT_TRUE(window.charts[2]->points().isEmpty());
    for (const ScoreChart *chart : window.charts)
        EXPECT_FALSE(chart->accessibleName().isEmpty());
    EXPECT_FALSE(window.forgetButton->accessibleName().isEmpty());
    // A province tells assistive tools its name and step, and that it can be pressed.
    QAccessibleInterface *province = QAccessible::queryAccessibleInterface(window.shapes[4]);
    ASSERT_NE(province, nullptr);
    EXPECT_EQ(province->role(), QAccessible::Button);
    EXPECT_EQ(province->text(QAccessible::Name),
              QStringLiteral("%1: %2").arg(canadaMap().items[size_t(4)].name.en, masteryName(4)));
    EXPECT_FALSE(window.capitalsSwitch->accessibleName().isEmpty());

    // The chart draws its line: the newest game's point in the chart's yellow, top right.
    ScoreChart *chart = window.charts[0];
    const QImage chartGrab = chart->grab().toImage();
    // 910 is both the newest score and the higher one, so its point sits at the plot area's
    // top-right corner.
    const QPoint newest = chart->plotArea().topRight().toPoint();
    EXPECT_EQ(chartGrab.pixelColor(newest), QColor(0xfd, 0xe7, 0x25));

    // Saying no leaves all 21 answers in place, and the steps stay as they were.
    QTest::mouseClick(window.forgetButton, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(store.readAnswers(canadaMap().id, false).size(), 21);
    EXPECT_EQ(window.shownSteps()[4], 4);

    answer = true;
    // Saying yes clears the answers, the games, every shown step and the charts together.
    QTest::mouseClick(window.forgetButton, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(store.readAnswers(canadaMap().id, false).isEmpty());
    EXPECT_TRUE(store.readGames().isEmpty());
    for (int step : window.shownSteps())
        EXPECT_EQ(step, 0);
    EXPECT_TRUE(window.charts[0]->points().isEmpty());
}

TEST_F(ProgressWindowTest, EveryLabelIsPlainTextAndARecordWithMarkupShowsLiterally)
{
    ProgressWindow window(canadaMap(), &store);
    // Labels are checked for plain text before the window is shown.
    expectEveryLabelPlain(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The record label is the one that shows what the file holds.
    window.recordLabel->setText(kMarkupRed);
    // The label must show the markup characters themselves instead of rendering them.
    expectShownLiterally(window.recordLabel, kMarkupRed);
}

TEST_F(ProgressWindowTest, KeysAloneReadEveryRecordAndReachTheSwitchAndButtons)
{
    KeyboardPlay keys;
    ProgressWindow window(canadaMap(), &store);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(window.windowHandle(), key);
    };
    // The window opens with the focus where it always did, then Tab goes round.
    ASSERT_TRUE(window.capitalsSwitch->hasFocus());
    press(Qt::Key_Tab);
    // The last game's button takes a Tab stop only while it is enabled.
    EXPECT_TRUE(window.lastGameButton->hasFocus() || !window.lastGameButton->isEnabled());
    // Another Tab is needed to reach Forget only when that button took the focus.
    if (window.lastGameButton->isEnabled())
        press(Qt::Key_Tab);
    EXPECT_TRUE(window.forgetButton->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_TRUE(window.closeButton->hasFocus());
    press(Qt::Key_Tab);
    // After the buttons, the focus enters the provinces at item 0, and Return shows that
    // province's record.
    ASSERT_TRUE(window.shapes[0]->hasFocus());
    press(Qt::Key_Return);
    EXPECT_TRUE(window.recordLabel->text().startsWith(canadaMap().items[size_t(0)].name.en));
    // Right moves from item 0 to item 11, not to item 1. Space then shows the record just as
    // Return does.
    press(Qt::Key_Right); // Alberta to Saskatchewan
    press(Qt::Key_Space);
    EXPECT_TRUE(window.recordLabel->text().startsWith(canadaMap().items[size_t(11)].name.en));
    // Past the thirteen provinces, Tab reaches the switch again, and Space ticks it.
    for (int i = 11; i < canadaItems(); ++i)
        press(Qt::Key_Tab);
    // From item 11 the loop presses Tab twice: once to reach item 12, then past the last province
    // back to the switch.
    ASSERT_TRUE(window.capitalsSwitch->hasFocus());
    press(Qt::Key_Space);
    EXPECT_TRUE(window.capitalsSwitch->isChecked());
}

TEST_F(ProgressWindowTest, TheRecordIsDescribedInTheMapsOwnWords)
{
    const struct {
        Language language;
        const GameMap *map;
        const char *described;
    } cases[] = {
        {Language::English, &canadaMap(), "Record of the chosen province"},
        {Language::English, &unitedStatesMap(), "Record of the chosen state"},
        {Language::French, &canadaMap(), "Bilan de la province choisie"},
        {Language::French, &northAmericaMap(), "Bilan du pays choisi"},
    };
    for (const auto &c : cases) {
        // The description follows both the language and the map's word for its items. English is
        // set back after the loop so later tests read English text.
        setProgramLanguage(c.language);
        const ProgressWindow window(*c.map, &store);
        EXPECT_EQ(window.recordLabel->accessibleDescription(), QString::fromUtf8(c.described));
    }
    setProgramLanguage(Language::English);
}

TEST(ProgressWithoutCapitals, TheIslesOfferNoSwitchAndTheWindowOpensOnItsFirstButton)
{
    // The isles map comes from its own program folder and has no capitals.
    setProgramFolder(QStringLiteral(MAPLORE_THREE_ISLES_PROGRAM));
    const GameMap isles = loadGameMap(programMapFolder(QStringLiteral("three-isles")));
    ASSERT_FALSE(isles.hasCapitals);
    TempFolder folder;
    ProgressStore store{folder.file(QStringLiteral("progress.sqlite"))};
    {
        KeyboardPlay keys;
        ProgressWindow window(isles, &store);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_FALSE(window.capitalsSwitch->isVisible());
        // No game yet: the last game's button is off, so the window opens on the next one.
        ASSERT_FALSE(window.lastGameButton->isEnabled());
        // With the last game's button off and the switch hidden, the first focus falls on Forget.
        EXPECT_TRUE(window.forgetButton->hasFocus());
        // Tab goes round the buttons and the isles and never reaches the switch.
        for (int i = 0; i < 2 + isles.itemCount(); ++i) {
            // From Forget, 2 + itemCount presses go to Close, through each isle and back round to
            // Forget, never stopping on the hidden switch.
            QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
            EXPECT_FALSE(window.capitalsSwitch->hasFocus()) << i;
        }
        EXPECT_TRUE(window.forgetButton->hasFocus());
        // Without capitals, no star is shown.
        for (const PictureBox *star : window.stars)
            EXPECT_FALSE(star->isVisible());
    }
    // The window and the keys lived inside the block above, so they are gone before the program
    // folder is cleared.
    setProgramFolder(QString());
}
