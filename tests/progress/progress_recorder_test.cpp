// The recorder between the games and the progress file: a game's row with its first answer or
// its end, abandoned games, and Practice's history when the file cannot keep it.
#include "progress/progress_recorder.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

class ProgressRecorderTest : public ::testing::Test
{
protected:
    TempFolder folder;
    ProgressStore store{folder.file(QString::fromLatin1(kProgressFileName))};
};

const ProgressGameStart kCapitalPractice{canadaMap().id, kProgressPractice, true, true, true, {}};

TEST_F(ProgressRecorderTest, AGameIsWrittenWithItsAnswersAndItsEnd)
{
    ProgressRecorder recorder(&store);
    recorder.answer(1, 1, true, 1.0); // no game running: nothing
    recorder.startGame({canadaMap().id, kProgressPickNames, false, false, true, {}});
    EXPECT_TRUE(store.readGames().isEmpty()) << "the row waits for the first answer";
    recorder.answer(3, 4, false, 2.5);
    recorder.answer(3, 3, true, 1.25);
    recorder.endGame(420, true);
    recorder.answer(5, 5, true, 1.0); // after the end: nothing

    const QList<ProgressGame> games = store.readGames();
    ASSERT_EQ(games.size(), 1);
    EXPECT_EQ(games[0].gameType, kProgressPickNames);
    EXPECT_FALSE(games[0].leaveShapes);
    EXPECT_TRUE(games[0].ended);
    EXPECT_TRUE(games[0].finished);
    EXPECT_EQ(games[0].score, 420);
    const QList<ProgressAnswer> answers = store.readAnswers(canadaMap().id, false);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers[0].answered, 4);
    EXPECT_FALSE(answers[0].right);
    EXPECT_DOUBLE_EQ(answers[0].seconds, 2.5);
    EXPECT_TRUE(answers[1].right);
}

TEST_F(ProgressRecorderTest, AGameStillRunningWhenTheRecorderGoesIsAbandoned)
{
    {
        ProgressRecorder recorder(&store);
        recorder.startGame(canadaGameStart());
        recorder.answer(0, 0, true, 1.0);
    }
    {
        ProgressRecorder recorder(&store);
        recorder.startGame(canadaGameStart()); // no answer: the end alone makes the row
        recorder.endGame(0, false);
    }
    const QList<ProgressGame> games = store.readGames();
    ASSERT_EQ(games.size(), 2);
    for (const ProgressGame &game : games) {
        EXPECT_TRUE(game.ended);
        EXPECT_FALSE(game.finished);
    }
    EXPECT_EQ(store.readAnswers(canadaMap().id, false).size(), 1);
}

TEST_F(ProgressRecorderTest, PracticeHistoryIsTheFilesAnswersOfThatKind)
{
    ProgressRecorder recorder(&store);
    recorder.startGame({canadaMap().id, kProgressFindAll, true, true, true, {}});
    recorder.answer(2, 2, true, 1.0);
    recorder.endGame(10, true);
    recorder.startGame(kCapitalPractice);
    recorder.answer(7, 8, false, 1.0);
    recorder.endGame(0, true);

    const std::vector<PastAnswer> capitals = recorder.practiceHistory(canadaMap().id, true);
    ASSERT_EQ(capitals.size(), 2u); // every game counts
    EXPECT_EQ(capitals[0].item, 2);
    EXPECT_EQ(capitals[1].item, 7);
    EXPECT_FALSE(capitals[1].right);
    EXPECT_TRUE(recorder.practiceHistory(canadaMap().id, false).empty());
}

// Without a file that records (none, or one that cannot be used), Practice still learns within
// the session from its own answers; the other games' answers are not kept.
TEST_F(ProgressRecorderTest, PracticeAnswersTheFileCannotKeepStayForTheSession)
{
    QFile::remove(store.path());
    ASSERT_TRUE(QFile(store.path()).open(QIODevice::WriteOnly)); // made read-only below
    ASSERT_TRUE(QFile::setPermissions(store.path(), QFile::ReadOwner));
    ProgressStore *stores[] = {nullptr, &store};
    for (ProgressStore *used : stores) {
        ProgressRecorder recorder(used);
        recorder.startGame({canadaMap().id, kProgressPickProvinces, true, true, true, {}});
        recorder.answer(1, 1, true, 1.0);
        recorder.endGame(5, true);
        recorder.startGame(kCapitalPractice);
        recorder.answer(4, 4, true, 1.0);
        recorder.answer(6, 0, false, 1.0);
        recorder.endGame(0, true);

        const std::vector<PastAnswer> history = recorder.practiceHistory(canadaMap().id, true);
        ASSERT_EQ(history.size(), 2u) << (used ? "read-only file" : "no file");
        EXPECT_EQ(history[0].item, 4);
        EXPECT_TRUE(history[0].right);
        EXPECT_EQ(history[1].item, 6);
        EXPECT_FALSE(history[1].right);
        EXPECT_LE(history[0].when, history[1].when);
        EXPECT_TRUE(recorder.practiceHistory(canadaMap().id, false).empty());
    }
}

} // namespace
