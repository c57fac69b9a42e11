// What the menu's games leave in the progress file, the file's one message, and the Progress
// button, played through the real windows on the board's stand-in assets.
#include "game/form1.h"
#include "menu/form3.h"
#include "menu/menu_board_fixture.h"
#include "platform/picture_box.h"
#include "progress/progress_store.h"
#include "progress/progress_window.h"
#include "server/leaderboard_config.h"
#include "support/test_maps.h"
#include "support/window_driver.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace
{
// Adds to the board fixture a way past the windows that follow a game, plus the score line the
// last summary showed; the tests call closeTheChain from inside their board handler, so these
// watches are set before that game ends.
class MenuProgress : public MenuOnBoard
{
protected:
    // Ok on the summary, keeping its score line; the high-score window (and its name dialog)
    // closed at once.
    void closeTheChain()
    {
        whenModalOpens(&watches, QStringLiteral("Form2"), [this](QWidget *summary) {
            // The score text is read before Command2 is clicked, while the summary is still open.
            scoreLine = summary->findChild<QLabel *>(QStringLiteral("Label2_5"))->text();
            QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("Command2")),
                              Qt::LeftButton);
        });
        whenModalOpens(&watches, QStringLiteral("Form2b"),
                       [](QWidget *dialog) { dialog->close(); });
        whenModalOpens(&watches, QStringLiteral("HighScores"),
                       [](QWidget *window) { window->close(); });
    }

    // Each summary overwrites this, so after the second game below it holds that game's line, not
    // the first one's.
    QString scoreLine;
};
} // namespace

TEST_F(MenuProgress, TimedGamesRecordEveryAnswerAndTheirEnd)
{
    openMenu();
    // Pairs the index the board asked for with the index the click answered, in turn order, so
    // each stored answer can be checked against its own turn.
    struct Asked {
        int asked;
        int answered;
    };
    QList<Asked> given;
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        closeTheChain();
        // The first turn missed, the rest right; each answer 2.5 s after the one before.
        for (int turn = 0; turn < canadaItems(); ++turn) {
            const int asked = state.targetIndex;
            // Only turn 0 is missed, by answering the next index; the modulo wraps it, so if the
            // last index is asked the wrong answer is 0.
            const int answered = turn == 0 ? (asked + 1) % canadaItems() : asked;
            given.append({asked, answered});
            // The fake clock moves before each click, so every recorded answer takes exactly 2.5
            // seconds.
            time.now += 2.5;
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, provincePoint(answered));
        }
    });
    // The board opens modally and its handler plays every turn, so the game is over when this
    // click returns.
    clickBox(menu->Picture2[0]);
    ASSERT_EQ(state.rightCount, 12);

    // Read with false here and with true for the capitals game below, matching the capitals option
    // each game was played under.
    QList<ProgressAnswer> answers = store.readAnswers(canadaMap().id, false);
    ASSERT_EQ(answers.size(), canadaItems());
    for (int i = 0; i < canadaItems(); ++i) {
        EXPECT_EQ(answers[i].asked, given[i].asked) << i;
        EXPECT_EQ(answers[i].answered, given[i].answered) << i;
        // Only the first answer, the deliberate miss, is stored as wrong.
        EXPECT_EQ(answers[i].right, i != 0) << i;
        EXPECT_DOUBLE_EQ(answers[i].seconds, 2.5) << i;
        EXPECT_EQ(answers[i].gameType, kProgressPickProvinces);
    }
    QList<ProgressGame> games = store.readGames();
    ASSERT_EQ(games.size(), 1);
    EXPECT_TRUE(games[0].ended);
    EXPECT_TRUE(games[0].finished);
    EXPECT_EQ(games[0].score, state.finalScore);
    // The stored score and the summary's line must agree.
    EXPECT_EQ(scoreLine, QStringLiteral("Your Score = %1 points").arg(games[0].score));

    // Pick Names of capitals, one wrong name, then Escape: abandoned, its answer kept.
    state.optPlayCapitals = true;
    int askedName = -1;
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        closeTheChain();
        askedName = state.targetIndex;
        time.now += 1.0;
        // Three places on from the asked name, wrapping at the item count; with more than three
        // items this is never the asked name, so the answer is always wrong.
        const PictureBox *button = menu->board()->Picture3[(askedName + 3) % canadaItems()];
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        // Escape after a single answer abandons the game: stored as ended but not finished, and
        // the summary reads Game Aborted.
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    });
    clickBox(menu->Picture3[0]);
    EXPECT_EQ(scoreLine, QStringLiteral("Your Score = Game Aborted"));
    answers = store.readAnswers(canadaMap().id, true);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].asked, askedName);
    EXPECT_EQ(answers[0].answered, (askedName + 3) % canadaItems());
    EXPECT_FALSE(answers[0].right);
    EXPECT_EQ(answers[0].gameType, kProgressPickNames);
    games = store.readGames();
    ASSERT_EQ(games.size(), 2);
    EXPECT_TRUE(games[1].capitals);
    EXPECT_TRUE(games[1].ended);
    EXPECT_FALSE(games[1].finished);
}

TEST_F(MenuProgress, ADamagedFileIsToldOnceBeforeTheClockStartsAndPlayGoesOn)
{
    // The folder must exist before the damaged file can be written where the store looks.
    QDir().mkpath(QFileInfo(progressPath).path());
    {
        QFile file(progressPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 3000 '#' bytes, which the store cannot read as a progress file.
        file.write(QByteArray(3000, '#'));
    }
    openMenu();
    QStringList seen;
    QString message;
    // Each call arms one board watch: one right click on the asked province, then Escape.
    auto playAndLeave = [&] {
        whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
            seen << QStringLiteral("board");
            closeTheChain();
            time.now += 1.0;
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                              provincePoint(state.targetIndex));
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        });
    };
    // Armed once; if the damaged file were told again, a second message would go unanswered, and
    // seen would show it out of order.
    whenModalOpens(&watches, QStringLiteral("ProgressMessage"), [&](QWidget *box) {
        seen << QStringLiteral("message");
        message = qobject_cast<QMessageBox *>(box)->text();
        QTest::keyClick(box, Qt::Key_Enter);
    });
    playAndLeave();
    clickBox(menu->Picture2[0]);
    playAndLeave();
    clickBox(menu->Picture2[0]);

    // The message comes once, before the first board, and not again before the second game.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("message"), QStringLiteral("board"),
                                 QStringLiteral("board")}));
    EXPECT_TRUE(message.contains(QStringLiteral("damaged"))) << qPrintable(message);
    // One answer per game, both kept in the file that replaces the damaged one.
    EXPECT_EQ(store.readAnswers(canadaMap().id, false).size(),
              2); // the fresh file records both games
}

TEST_F(MenuProgress, TheProgressButtonOpensTheWindowWithTheRecordedHistory)
{
    // One stored game with a right answer to item 5, so the window has history to show.
    const std::int64_t game =
        store.startGame({canadaMap().id, kProgressPickProvinces, false, true, true, {}});
    store.recordAnswer(game, 5, 5, true, 1.0);
    store.endGame(game, 700, true);
    openMenu();
    ASSERT_EQ(menu->ProgressButton[0]->geometry(), QRect(425, 345, 134, 44));
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(menu->ProgressButton[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Progress"));
    bool pressedWhileOpen = false;
    int shownStep = -1;
    whenModalOpens(&watches, QStringLiteral("ProgressWindow"), [&](QWidget *w) {
        auto *window = qobject_cast<ProgressWindow *>(w);
        // While the window is open, the pressed picture replaces the up one.
        pressedWhileOpen =
            menu->ProgressButton[1]->isVisible() && !menu->ProgressButton[0]->isVisible();
        // The step shown for item 5, the only item answered; one right answer is expected to show
        // as 2.
        shownStep = window->shownSteps()[5];
        QTest::mouseClick(window->closeButton, Qt::LeftButton);
    });
    clickBox(menu->ProgressButton[0]);
    EXPECT_TRUE(pressedWhileOpen);
    EXPECT_EQ(shownStep, 2);
    EXPECT_TRUE(menu->ProgressButton[0]->isVisible());
    EXPECT_FALSE(menu->ProgressButton[1]->isVisible());
}

// A class server that accepts the connection and never answers: the Progress window opens
// while the question whether the login teaches is still out, and the question is asked once.
TEST_F(MenuProgress, ASilentClassServerHoldsNoProgressWindow)
{
    // Accepts connections and never replies, so the teacher question stays unanswered.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const std::pair<const char *, QString> settings[] = {
        {"host", QStringLiteral("127.0.0.1")},   {"port", QString::number(silent.serverPort())},
        {"database", QStringLiteral("maplore")}, {"user", QStringLiteral("pupil")},
        {"class", QStringLiteral("c1")},
    };
    // Points the leaderboard settings at the silent server.
    for (const auto &[key, value] : settings)
        services.settings.write(kLeaderboardApp, kLeaderboardSection, QLatin1String(key), value);
    openMenu();
    int opened = 0;
    const auto closeProgress = [&] {
        whenModalOpens(&watches, QStringLiteral("ProgressWindow"), [&](QWidget *w) {
            auto *window = qobject_cast<ProgressWindow *>(w);
            // With no answer from the server, neither opening shows a class button.
            EXPECT_EQ(window->classButton, nullptr);
            if (++opened == 1) {
                EXPECT_FALSE(menu->teacherAnswer().has_value())
                    << "the window opened only once the server had answered";
                // The question reached the server and is still waiting for its answer.
                const bool asked =
                    QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 10000);
                EXPECT_TRUE(asked) << "no question reached the server";
                // Held open: the question waits for its answer.
                silent.nextPendingConnection();
            }
            QTest::mouseClick(window->closeButton, Qt::LeftButton);
        });
    };
    closeProgress();
    clickBox(menu->ProgressButton[0]);
    closeProgress();
    clickBox(menu->ProgressButton[0]);
    EXPECT_EQ(opened, 2);
    // The extra 300 ms gives a late second question time to arrive.
    EXPECT_FALSE(silent.hasPendingConnections() || silent.waitForNewConnection(300))
        << "asked a second time";
}
