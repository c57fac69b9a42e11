// A map the program has never seen, added as a data folder only (tests/data/maps/three-isles,
// its pictures drawn by the generator at build time): a whole Pick Provinces game is played on
// it through the real board, and the score follows its three items.
#include "game/board_files.h"
#include "game/form1.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "scores/score_summary.h"
#include "support/temp_folder.h"

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
class ThreeIsles : public ::testing::Test
{
protected:
    ThreeIsles()
    {
        setProgramFolder(QStringLiteral(MAPLORE_THREE_ISLES_PROGRAM));
        map = loadGameMap(programMapFolder(QStringLiteral("three-isles")));
        useMap(state, map);
    }
    ~ThreeIsles() override { setProgramFolder(QString()); }

    TempFolder settings;
    GameMap map;
    GameState state;
    ManualTime time;
    SystemRandom random;
    Services services{SettingsStore(settings.path()), &random, &time, [](int) {}};
};
} // namespace

TEST_F(ThreeIsles, AWholePickProvincesGameIsPlayedOnTheMapsItems)
{
    ASSERT_EQ(map.itemCount(), 3);
    state.gameType = kPickProvinces;
    Form1 board(state, services);
    ASSERT_EQ(board.Picture2.size(), 3u);
    board.resetGame();
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));

    // The shapes stand in the map's boxes, the buttons in one row, each named from the data file.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(board.Picture2[size_t(i)]->pos(), map.items[size_t(i)].shapeBox);
        EXPECT_EQ(board.Picture3[size_t(i)]->accessibleName(), map.items[size_t(i)].name.en);
    }
    EXPECT_EQ(board.Picture3[2]->y(), board.Picture3[0]->y());

    std::vector<int> asked;
    QObject::connect(&board, &Form1::answerJudged,
                     [&](int item, int, bool right, double) {
                         asked.push_back(item);
                         EXPECT_TRUE(right) << item;
                     });
    // Each asked isle is clicked at its label point, which the map checker keeps on its shape.
    for (int turn = 0; turn < 3 && board.isVisible(); ++turn) {
        const int target = state.targetIndex;
        ASSERT_GE(target, 0);
        ASSERT_LT(target, 3);
        EXPECT_EQ(board.Label3->text(), map.items[size_t(target)].name.en);
        const QPoint at = map.items[size_t(target)].labelPoint + QPoint(5, 4);
        QTest::mouseClick(board.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          board.Picture1->mapTo(&board, at));
    }
    std::vector<int> sorted = asked;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    // The third answer ends the game: the board goes, the end marker is asked, all three right.
    EXPECT_FALSE(board.isVisible());
    EXPECT_EQ(state.targetIndex, 3);
    EXPECT_EQ(state.rightCount, 3);
    const ScoreSummary summary = scoreGame(state);
    EXPECT_GT(summary.megaBonus, 0) << "every item right earns the mega bonus";
    EXPECT_EQ(summary.demerit, 0);
}
