// A Practice game on the board window, played by clicks as a player would: a miss shows the
// asked province raised with its name, clicks wait until that is over, the missed province comes
// back a few questions later, and the session ends by itself.
#include "board_fixture.h"
#include "support/test_maps.h"

#include "game/board_files.h"
#include "platform/picture_box.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

class PracticeBoard : public BoardTest
{
protected:
    Form1 &startPractice(std::vector<int> items)
    {
        Form1 &b = startGame(kPractice);
        MemoryModel fresh;
        fresh.items.resize(static_cast<std::size_t>(canadaItems()));
        b.setPracticeSession(startPracticeSession(fresh, items, 0));
        b.resetGame();
        return b;
    }
    // A player's answer: five seconds after the last one, a click.
    void answerAt(QPoint point)
    {
        time.now += 5.0;
        click(point);
    }
    // Ends a reveal through the event loop: its timer, shortened, runs out.
    bool waitForRevealEnd(Form1 &b)
    {
        b.revealTimer->setInterval(1);
        return QTest::qWaitFor([&b] { return !b.isRevealing(); }, 2000);
    }
    // The reveal's name lies across the province's outline (moved sideways only to stay on the
    // map).
    ::testing::AssertionResult nameOnProvince(Form1 &b, int province) const
    {
        const QRect name = b.revealName->geometry();
        const QPoint square = provincePoint(province) - QPoint(2, 1); // in map coordinates
        if (std::abs(name.center().y() - square.y()) <= 2 && name.left() <= square.x() &&
            square.x() <= name.right() && b.Picture1->rect().contains(name))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "name at " << name.x() << "," << name.y() << " " << name.width() << "x"
               << name.height() << ", the province's square at " << square.x() << "," << square.y();
    }
};

TEST_F(PracticeBoard, AMissRevealsTheProvinceIgnoresClicksAndAsksItAgainUntilAllAreRight)
{
    Form1 &b = startPractice({4, 7, 1, 0, 2, 3, 5, 6, 8, 9, 10, 11, 12});
    EXPECT_FALSE(b.Picture13->isVisible()) << "no clock in Practice";
    EXPECT_FALSE(b.Timer1->isActive());
    EXPECT_EQ(b.Label3->text(), state.provinceNames[4]);

    click(provincePoint(9)); // a miss
    EXPECT_TRUE(b.isRevealing());
    EXPECT_TRUE(b.revealName->isVisible());
    EXPECT_EQ(b.revealName->text(), state.provinceNames[4]);
    EXPECT_TRUE(nameOnProvince(b, 4));
    EXPECT_TRUE(showsPictureFile(b.Picture2[4], raisedShapePath(*gameMap, 4))) << "raised";
    EXPECT_TRUE(
        showsPictureFile(b.Picture3[4], nameButtonPath(*gameMap, ButtonMark::Wrong, 4, false)));
    EXPECT_FALSE(b.Picture2[9]->hasPicture()) << "the wrong click changes nothing of its own";
    EXPECT_EQ(b.revealTimer->interval(), 1500);

    // During the reveal, even the right answers are not taken.
    click(provincePoint(4));
    click(provincePoint(7));
    EXPECT_EQ(b.practiceSession().questions, 1);
    EXPECT_EQ(state.targetIndex, 7);

    ASSERT_TRUE(waitForRevealEnd(b));
    EXPECT_FALSE(b.revealName->isVisible());
    EXPECT_FALSE(b.Picture2[4]->hasPicture()) << "lowered again";
    EXPECT_EQ(b.Label3->text(), state.provinceNames[7]);

    // New provinces first while the missed one is still fresh, then the missed one again.
    std::vector<int> asked;
    while (state.targetIndex != 4 && asked.size() < static_cast<std::size_t>(canadaItems())) {
        asked.push_back(state.targetIndex);
        answerAt(provincePoint(state.targetIndex));
    }
    EXPECT_GE(asked.size(), 3u) << "not straight back";
    EXPECT_EQ(asked.front(), 7);
    EXPECT_EQ(b.Label3->text(), state.provinceNames[4]);
    answerAt(provincePoint(4));
    EXPECT_TRUE(
        showsPictureFile(b.Picture3[4], nameButtonPath(*gameMap, ButtonMark::Right, 4, false)));

    int answers = 0;
    while (b.isVisible() && answers++ < 40) {
        asked.push_back(state.targetIndex);
        answerAt(provincePoint(state.targetIndex));
    }
    EXPECT_FALSE(b.isVisible()) << "the session ends by itself";
    const PracticeSession &session = b.practiceSession();
    EXPECT_TRUE(sessionOver(session));
    EXPECT_EQ(session.questions, static_cast<int>(asked.size()) + 2);
    EXPECT_EQ(session.asked.size(), static_cast<std::size_t>(canadaItems()))
        << "every province asked";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 4), 0)
        << "right since its miss, it rests until it is at risk again";
    EXPECT_LT(session.memory.items[4].halfLife, session.memory.items[7].halfLife)
        << "a missed province needs more than one right answer to hold";
    EXPECT_FALSE(state.gameAborted);
    EXPECT_EQ(pauses, std::vector<int>{750});
    EXPECT_EQ(state.elapsedSeconds, 0.0f) << "no clock ran";
}

TEST_F(PracticeBoard, CapitalsAreAnsweredOnTheirStarsAndRevealedByName)
{
    state.optPlayCapitals = true;
    Form1 &b = startPractice({11, 3, 6});
    EXPECT_EQ(b.Label3->text(), state.capitalNames[11]);
    EXPECT_TRUE(b.Picture6[11]->isVisible());

    answerAt(starPoint(3)); // a miss
    EXPECT_EQ(b.revealName->text(), state.capitalNames[11]);
    ASSERT_TRUE(waitForRevealEnd(b));
    EXPECT_EQ(b.Label3->text(), state.capitalNames[3]);
    answerAt(starPoint(3));
    EXPECT_EQ(b.Label3->text(), state.capitalNames[6]);
    answerAt(starPoint(6));
    int answers = 0;
    while (b.isVisible() && answers++ < 40) {
        EXPECT_EQ(b.Label3->text(), state.capitalNames[state.targetIndex]);
        answerAt(starPoint(state.targetIndex));
    }
    EXPECT_FALSE(b.isVisible());
    EXPECT_GE(b.practiceSession().questions, 4) << "the missed capital asked again";
}

TEST_F(PracticeBoard, KeysWorkAsInTheOtherGamesAndEscapeEndsTheReveal)
{
    Form1 &b = startPractice({2, 5, 8});
    press(Qt::Key_F1);
    EXPECT_TRUE(b.Picture4->isVisible());
    press(Qt::Key_F1);
    EXPECT_FALSE(b.Picture4->isVisible());
    const double before = state.brightness;
    press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_GT(state.brightness, before);
    EXPECT_EQ(b.Picture2[5]->backColor(), shade(5));

    click(provincePoint(5)); // a miss: 2 revealed
    ASSERT_TRUE(b.isRevealing());
    press(Qt::Key_Escape);
    EXPECT_FALSE(b.isVisible());
    EXPECT_TRUE(state.gameAborted);
    EXPECT_FALSE(b.isRevealing());
    EXPECT_FALSE(b.revealTimer->isActive());
    EXPECT_FALSE(b.revealName->isVisible());
    EXPECT_FALSE(b.Picture2[2]->hasPicture());
    EXPECT_EQ(b.practiceSession().questions, 1);

    // The next game is a timed one again, with its clock.
    Form1 &again = startGame(kPickProvinces);
    EXPECT_TRUE(again.Picture13->isVisible());
    EXPECT_TRUE(again.Timer1->isActive());
}

TEST_F(PracticeBoard, TheCloseBoxDuringARevealUnloadsTheBoardCleanly)
{
    Form1 &b = startPractice({0, 1});
    click(provincePoint(1));
    ASSERT_TRUE(b.isRevealing());
    b.close();
    EXPECT_TRUE(b.isUnloaded());
    EXPECT_TRUE(state.gameAborted);
    EXPECT_FALSE(b.revealTimer->isActive());
    QTest::qWait(20); // no timer left to touch the deleted shapes
}
