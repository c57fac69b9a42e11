// Whole games started from the menu's buttons, through the board, the score summary, the name
// dialog and the high-score window, on the board's stand-in assets.
#include "game/board_fixture.h"
#include "game/form1.h"
#include "menu/form3.h"
#include "platform/picture_box.h"
#include "progress/progress_store.h"
#include "scores/file_score_store.h"
#include "scores/form2.h"
#include "scores/highscores.h"
#include "scores/score_fixture.h"
#include "scores/server_score_store.h"
#include "support/test_maps.h"
#include "support/window_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <set>

namespace
{
// Fixture for whole game chains. The board test's program folder gets an empty high-score file,
// and an OutsideView over that same file seeds and reads rows apart from the menu. The menu is
// built without a progress store and is already on screen when each test starts.
class MenuGame : public BoardTest
{
protected:
    // outside is built from scoresPath, which is only safe because scoresPath is declared before
    // outside; reordering those two members would hand OutsideView an empty path.
    MenuGame()
        : scoresPath(m_programFolder.file(QString::fromLatin1(kScoreFileName))), outside(scoresPath)
    {
        // The file exists before the menu is built, so every test starts from an existing
        // high-score file with no rows of its own.
        createScoreDatabase(scoresPath);
        menu = std::make_unique<Form3>(state, services);
        // Any route that ends the program counts as a failure, because each chain here must come
        // back to the menu.
        menu->setProgramEnd([] { ADD_FAILURE() << "the program ended"; });
        menu->show();
        // Waits until the menu is on screen, so the first click on one of its picture boxes lands
        // on a shown window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }
    // Resetting in the body ends the menu, and any window it still holds, before any member or the
    // base fixture's folder and assets are torn down.
    ~MenuGame() override { menu.reset(); }

    // Clicks the middle of the box; for example, a 134 x 44 box is clicked at (67, 22).
    static void clickBox(PictureBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    }

    // Clicks Ok on the score summary once it opens, keeping its score line.
    void okOnSummary()
    {
        // The label is read before Ok is pressed, while the summary is still open. The tests then
        // compare it with lines such as "Your Score = 120 points" or "Your Score = Game Aborted".
        whenModalOpens(&watches, QStringLiteral("Form2"), [this](QWidget *summary) {
            scoreLine = summary->findChild<QLabel *>(QStringLiteral("Label2_5"))->text();
            QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("Command2")),
                              Qt::LeftButton);
        });
    }

    QObject watches;
    QString scoresPath;
    // Reads and seeds the same score file directly, without going through the menu's score stores.
    OutsideView outside;
    std::unique_ptr<Form3> menu;
    // Holds the last summary line seen. A test clears it before reusing it, so a line from an
    // earlier game cannot pass a later check.
    QString scoreLine;
};
} // namespace

TEST_F(MenuGame, FinishedPickProvincesFromTheButtonToTheBlinkingStoredRow)
{
    // The seeded row has its new mark set. The test can then see that starting a game clears it,
    // and that afterwards only the new game's row is marked.
    outside.insert(QStringLiteral("pickstates"),
                   {QStringLiteral("Old"), QStringLiteral("00:59:00"), 50, true});
    // Each flag starts at the value the test does not expect. If the board handler never runs,
    // every check on it fails instead of passing by default.
    bool pressedDuringGame = false;
    bool stripShown = false;
    bool flashRunning = true;
    bool marksCleared = false;
    QString highScoresTitle;
    QString newRowName;
    QColor blinkedColour;
    int16_t newRow = -1;

    // Every later watch is set from inside this handler, once the board is open, so it catches the
    // windows that follow this game. The click on the button below only returns after the whole
    // chain has ended.
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        auto *board = qobject_cast<Form1 *>(w);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
        // While a game runs, the menu shows the pressed image (index 1) of the button and hides
        // its resting image (index 0).
        pressedDuringGame = menu->Picture2[1]->isVisible() && !menu->Picture2[0]->isVisible();
        stripShown = board->Picture5->isVisible();
        flashRunning = board->Timer2->isActive();
        // The seeded row's mark already reads 0 while the board is open, so earlier marks are
        // cleared when the game starts, not when it ends.
        marksCleared = outside.rows(QStringLiteral("pickstates")).front().newscore.toInt() == 0;
        EXPECT_EQ(state.gameType, kPickProvinces);
        EXPECT_EQ(state.highScoresViewOnly, 0);
        okOnSummary();
        // The name is confirmed with the keypad's Enter; the server test below confirms with
        // Return, so both keys are covered.
        whenModalOpens(&watches, QStringLiteral("Form2b"), [](QWidget *dialog) {
            auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("Text1"));
            QTest::keyClicks(text, QStringLiteral("Ada R"));
            QTest::keyClick(text, Qt::Key_Enter, Qt::KeypadModifier);
        });
        whenModalOpens(&watches, QStringLiteral("HighScores"), [&](QWidget *window) {
            auto *scores = qobject_cast<HighScores *>(window);
            ASSERT_NE(scores, nullptr);
            highScoresTitle = scores->Label3->text();
            newRow = state.newEntryRow;
            // The bounds check keeps a wrong row from indexing Label1 out of range; the
            // expectation of row 0 below still reports such a row.
            if (newRow >= 0 && newRow < HighScores::kRows) {
                newRowName = scores->Label1[newRow]->text();
                // Setting the phase to -1 before one tick of Timer3 puts the blink on a known
                // step, so the colour read afterwards is the same on every run.
                state.blinkPhase = -1;
                tick(scores->Timer3);
                blinkedColour = scores->Label1[newRow]->palette().color(QPalette::WindowText);
            }
            scores->close();
        });
        // Every province answered right, in the order asked.
        for (int turn = 0; turn < canadaItems(); ++turn)
            QTest::mouseClick(board->windowHandle(), Qt::LeftButton, {},
                              provincePoint(state.targetIndex));
    });
    // This one click runs the whole chain set up above: board, summary, name dialog and high-score
    // window.
    clickBox(menu->Picture2[0]);

    EXPECT_TRUE(pressedDuringGame);
    EXPECT_TRUE(stripShown);
    EXPECT_FALSE(flashRunning);
    EXPECT_TRUE(marksCleared);
    // Thirteen right answers, one for each item of the Canada map, since each click answers the
    // current target.
    EXPECT_EQ(state.rightCount, 13);
    EXPECT_FALSE(state.gameAborted);
    EXPECT_GT(state.finalScore, 0);
    // The summary line must carry the same score the state holds.
    EXPECT_EQ(scoreLine, QStringLiteral("Your Score = %1 points").arg(state.finalScore));
    EXPECT_EQ(state.playerName, QStringLiteral("Ada R"));
    EXPECT_EQ(highScoresTitle, QStringLiteral("Pick Provinces High Scores"));
    // Row 0: the new entry is expected above the seeded 50-point row.
    EXPECT_EQ(newRow, 0);
    EXPECT_EQ(newRowName, QStringLiteral("Ada R"));
    EXPECT_EQ(blinkedColour, QColor(75, 85, 190));

    // The seeded row comes first and the new game's row second; only the new row keeps the mark.
    const QList<RawRow> rows = outside.rows(QStringLiteral("pickstates"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].name.toString(), QStringLiteral("Ada R"));
    EXPECT_EQ(rows[1].time.toString(), state.timeText);
    EXPECT_EQ(rows[1].score.toInt(), state.finalScore);
    EXPECT_EQ(rows[1].newscore.toInt(), 1);
    EXPECT_EQ(rows[0].newscore.toInt(), 0);

    // The chain has ended: the button is at rest again.
    EXPECT_TRUE(menu->Picture2[0]->isVisible());
    EXPECT_FALSE(menu->Picture2[1]->isVisible());
    // No modal window is left open, so nothing from this chain waits on into the next test.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Three games are left early: Pick Names with Escape, Find All on the same board with the close
// box, then Pick Provinces on a freshly loaded board. None of them opens a high-score window or
// writes a row.
TEST_F(MenuGame, GamesLeftEarlyShowGameAbortedAndNoHighScores)
{
    // A marked row is seeded for Pick Names to show that even a game that is later aborted clears
    // the mark.
    outside.insert(QStringLiteral("picknames"),
                   {QStringLiteral("Old"), QStringLiteral("00:59:00"), 50, true});
    int highScoreWindows = 0;
    // The watch counts and closes any high-score window, so one opened by mistake shows up in the
    // count instead of blocking the chain.
    auto countHighScores = [&] {
        whenModalOpens(&watches, QStringLiteral("HighScores"), [&](QWidget *window) {
            ++highScoreWindows;
            window->close();
        });
    };
    Form1 *firstBoard = nullptr;
    // These start opposite to what Pick Names is expected to show: its strip hidden and its flash
    // timer running.
    bool stripShown = true;
    bool flashRunning = false;
    bool marksCleared = false;

    // Pick Names, left with Escape.
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        auto *board = qobject_cast<Form1 *>(w);
        firstBoard = board;
        stripShown = board->Picture5->isVisible();
        flashRunning = board->Timer2->isActive();
        marksCleared = outside.rows(QStringLiteral("picknames")).front().newscore.toInt() == 0;
        okOnSummary();
        // Escape ends the game straight away; the summary watch set just before it sees the
        // aborted line.
        QTest::keyClick(board->windowHandle(), Qt::Key_Escape);
    });
    countHighScores();
    clickBox(menu->Picture3[0]);
    // Unlike Pick Provinces, Pick Names keeps Picture5 hidden and Timer2 running.
    EXPECT_FALSE(stripShown);
    EXPECT_TRUE(flashRunning);
    EXPECT_TRUE(marksCleared);
    EXPECT_TRUE(state.gameAborted);
    EXPECT_EQ(scoreLine, QStringLiteral("Your Score = Game Aborted"));
    EXPECT_EQ(state.finalScore, 0);
    EXPECT_TRUE(menu->Picture3[0]->isVisible());
    EXPECT_FALSE(menu->Picture3[1]->isVisible());

    // Find All on the same board, one answer, then the board's close box.
    scoreLine.clear();
    // The earlier line was cleared just above, so the match below can only come from this game's
    // summary.
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        auto *board = qobject_cast<Form1 *>(w);
        // The menu keeps the board from the earlier game and shows it again for Find All.
        EXPECT_EQ(board, firstBoard);
        EXPECT_TRUE(board->Picture5->isVisible());
        EXPECT_FALSE(board->Timer2->isActive());
        okOnSummary();
        // One right answer is given before closing, so a game with some progress still ends as
        // aborted.
        QTest::mouseClick(board->windowHandle(), Qt::LeftButton, {},
                          provincePoint(state.targetIndex));
        // The close box, unlike Escape, unloads the board, as checked after the click.
        board->close();
    });
    clickBox(menu->Picture4[0]);
    EXPECT_EQ(scoreLine, QStringLiteral("Your Score = Game Aborted"));
    EXPECT_TRUE(menu->board()->isUnloaded());

    // The next game loads a fresh board.
    bool freshBoard = false;
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        // After the close box unloaded the old board, the next game must come up with a board that
        // is not unloaded.
        freshBoard = !qobject_cast<Form1 *>(w)->isUnloaded();
        okOnSummary();
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    });
    clickBox(menu->Picture2[0]);
    EXPECT_TRUE(freshBoard);
    // All three games were aborted, so no high-score window opened and Find All's table stayed
    // empty.
    EXPECT_EQ(highScoreWindows, 0);
    EXPECT_EQ(outside.rows(QStringLiteral("pickall")).size(), 0);
}

TEST_F(MenuGame, PracticeFromItsButtonToItsSummaryAndTheNextSessionAsksTheUnaskedFirst)
{
    // Both buttons are 134 x 44 on the same row, 50 pixels apart: 241 + 134 + 50 = 425.
    EXPECT_EQ(menu->PracticeButton[0]->geometry(), QRect(241, 345, 134, 44));
    EXPECT_EQ(menu->ProgressButton[0]->geometry(), QRect(425, 345, 134, 44));
    EXPECT_EQ(menu->PracticeButton[0]->accessibleName(), QStringLiteral("Practice"));
    EXPECT_EQ(menu->ProgressButton[1]->accessibleName(), QStringLiteral("Progress"));
    EXPECT_TRUE(menu->PracticeButton[0]->isVisible());
    EXPECT_FALSE(menu->PracticeButton[1]->isVisible());

    // A session left after three right answers and one miss.
    std::vector<int> firstAsked;
    bool pressedDuringGame = false;
    bool clockHidden = false;
    QStringList summaryLines;
    // Reads the four summary labels in order, then presses okButton; it is armed from inside each
    // session's board handler.
    auto okOnPracticeSummary = [&] {
        whenModalOpens(&watches, QStringLiteral("PracticeSummary"), [&](QWidget *summary) {
            summaryLines.clear();
            for (const char *line :
                 {"headingLine", "practisedLine", "betterKnownLine", "missedLine"})
                summaryLines << summary->findChild<QLabel *>(QLatin1String(line))->text();
            QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("okButton")),
                              Qt::LeftButton);
        });
    };
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        auto *board = qobject_cast<Form1 *>(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
        pressedDuringGame = menu->PracticeButton[1]->isVisible();
        // Practice hides the clock picture, Picture13.
        clockHidden = !board->Picture13->isVisible();
        EXPECT_EQ(state.gameType, kPractice);
        okOnPracticeSummary();
        for (int turn = 0; turn < 3; ++turn) {
            firstAsked.push_back(state.targetIndex);
            QTest::mouseClick(board->windowHandle(), Qt::LeftButton, {},
                              provincePoint(state.targetIndex));
        }
        const int missed = state.targetIndex;
        // The click goes to the next province in the catalogue, which is always a wrong answer;
        // for example, 3 gives 4, and 12 wraps to 0.
        QTest::mouseClick(board->windowHandle(), Qt::LeftButton, {},
                          provincePoint((missed + 1) % canadaItems()));
        // After a miss the board reveals the right answer before it goes on.
        EXPECT_TRUE(board->isRevealing());
        QTest::keyClick(board->windowHandle(), Qt::Key_Escape);
    });
    clickBox(menu->PracticeButton[0]);
    EXPECT_TRUE(pressedDuringGame);
    EXPECT_TRUE(clockHidden);
    // With no history, the first three questions follow catalogue order 0, 1, 2.
    EXPECT_EQ(firstAsked, (std::vector<int>{0, 1, 2})) << "nothing known: catalogue order";
    ASSERT_EQ(summaryLines.size(), 4);
    EXPECT_EQ(summaryLines[0], QStringLiteral("Practice stopped"));
    // Four questions were asked: three right and the miss, each on a different province.
    EXPECT_EQ(summaryLines[1], QStringLiteral("Practised 4 provinces in 4 questions"));
    EXPECT_EQ(summaryLines[2],
              QStringLiteral("Now better known: Alberta, British Columbia, Manitoba"));
    EXPECT_EQ(summaryLines[3], QStringLiteral("Missed this time: New Brunswick"));
    EXPECT_TRUE(menu->PracticeButton[0]->isVisible());
    EXPECT_FALSE(menu->PracticeButton[1]->isVisible());

    // The next session starts with what was never asked while the miss, just shown, is fresh, then
    // the miss once it has faded; played to its end, an answer every five seconds.
    std::vector<int> secondAsked;
    bool endedByItself = false;
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        auto *board = qobject_cast<Form1 *>(w);
        okOnPracticeSummary();
        // The bound of twice kMaxSessionQuestions only guards against a session that never ends;
        // the isVisible check stops the loop as soon as the session closes the board itself.
        for (int turn = 0; turn < 2 * kMaxSessionQuestions && board->isVisible(); ++turn) {
            secondAsked.push_back(state.targetIndex);
            // ManualTime moves only when the test moves it. These five-second steps are what let
            // the earlier miss fade during the session.
            time.now += 5.0;
            QTest::mouseClick(board->windowHandle(), Qt::LeftButton, {},
                              provincePoint(state.targetIndex));
        }
        endedByItself = !board->isVisible();
    });
    clickBox(menu->PracticeButton[0]);
    EXPECT_TRUE(endedByItself);
    ASSERT_GE(secondAsked.size(), 6u);
    // Provinces 4 to 7 are the first ones the first session never asked (0 to 3 were asked there).
    EXPECT_EQ(std::vector<int>(secondAsked.begin(), secondAsked.begin() + 4),
              (std::vector<int>{4, 5, 6, 7}));
    // Finds where the earlier miss, province 3, came back; for example, 4 means it was the fifth
    // question.
    const auto missBack =
        std::find(secondAsked.begin(), secondAsked.end(), 3) - secondAsked.begin();
    EXPECT_TRUE(missBack == 4 || missBack == 5)
        << "the miss of the last session back once it fell below 70 %, after about 21 seconds (the "
           "time between the sessions counts too), asked at "
        << missBack;
    // Every one of the 13 provinces is asked at least once in the session played to its end.
    EXPECT_EQ(std::set<int>(secondAsked.begin(), secondAsked.end()).size(),
              static_cast<std::size_t>(canadaItems()));
    // These lines now come from the second session's summary.
    EXPECT_EQ(summaryLines[0], QStringLiteral("Practice done!"));
    EXPECT_EQ(summaryLines[3], QStringLiteral("No misses: well done!"));
    EXPECT_FALSE(state.gameAborted);

    // No high-score list belongs to Practice: the High Scores button opens the first game's.
    QString highScoresTitle;
    whenModalOpens(&watches, QStringLiteral("HighScores"), [&](QWidget *window) {
        highScoresTitle = qobject_cast<HighScores *>(window)->Label3->text();
        window->close();
    });
    // Picture6 is the High Scores button here. Practice has no list of its own, so it opens Pick
    // Provinces'.
    clickBox(menu->Picture6[0]);
    EXPECT_EQ(highScoresTitle, QStringLiteral("Pick Provinces High Scores"));
}

TEST_F(MenuGame, PracticeReadsThePlayersHistoryAndRecordsItsAnswersAsGameFour)
{
    // The fixture's menu is replaced by one given this store. The store is a local of the test,
    // which is why the menu is reset before it at the end.
    ProgressStore store(m_programFolder.file(QStringLiteral("data/progress.sqlite")));
    menu = std::make_unique<Form3>(state, services, &store);
    menu->setProgramEnd([] { ADD_FAILURE() << "the program ended"; });
    menu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    // A timed game in which every province but Yukon (12) was answered right.
    const int64_t timed =
        store.startGame({canadaMap().id, kProgressPickProvinces, false, true, true, {}});
    for (int province = 0; province < 12; ++province)
        store.recordAnswer(timed, province, province, true, 1.0);
    store.endGame(timed, 100, false);

    std::vector<int> asked;
    bool revealed = false;
    // The summary is just closed, since this test reads the store, not the summary.
    whenModalOpens(&watches, QStringLiteral("PracticeSummary"),
                   [](QWidget *summary) { summary->close(); });
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        auto *board = qobject_cast<Form1 *>(w);
        // The first asked missed; then everything right, waiting out the reveal (shortened), an
        // answer every five seconds.
        asked.push_back(state.targetIndex);
        // The first question is deliberately missed to get a reveal and a wrong answer on record.
        QTest::mouseClick(board->windowHandle(), Qt::LeftButton, {},
                          provincePoint((state.targetIndex + 1) % canadaItems()));
        revealed = board->isRevealing();
        // A 1 ms interval makes the reveal end almost at once; qWaitFor gives up after 2000 ms.
        board->revealTimer->setInterval(1);
        ASSERT_TRUE(QTest::qWaitFor([board] { return !board->isRevealing(); }, 2000));
        for (int turn = 0; turn < 2 * kMaxSessionQuestions && board->isVisible(); ++turn) {
            asked.push_back(state.targetIndex);
            time.now += 5.0;
            QTest::mouseClick(board->windowHandle(), Qt::LeftButton, {},
                              provincePoint(state.targetIndex));
        }
    });
    clickBox(menu->PracticeButton[0]);
    ASSERT_FALSE(asked.empty());
    ASSERT_GE(asked.size(), 2u);
    // Yukon, never asked before, comes first; province 0, the oldest right answer, comes next.
    EXPECT_EQ(asked[0], 12) << "Yukon, never asked, first: the rest was answered right just now";
    EXPECT_EQ(asked[1], 0) << "then the oldest answer of the timed game, right only once";
    EXPECT_TRUE(revealed);

    // The store holds the timed game and the practice session, and the session is recorded as
    // finished Practice.
    const QList<ProgressGame> games = store.readGames();
    ASSERT_EQ(games.size(), 2);
    EXPECT_EQ(games.back().gameType, kProgressPractice);
    EXPECT_TRUE(games.back().finished);
    QList<ProgressAnswer> practised;
    // Only answers recorded under Practice are kept, one per question asked. The first one is the
    // miss: Yukon, 12, answered as (12 + 1) % 13 = 0.
    for (const ProgressAnswer &a : store.readAnswers(canadaMap().id, false))
        if (a.gameType == kProgressPractice)
            practised << a;
    ASSERT_EQ(practised.size(), static_cast<qsizetype>(asked.size()));
    EXPECT_EQ(practised.front().asked, 12);
    EXPECT_EQ(practised.front().answered, 0);
    EXPECT_FALSE(practised.front().right);
    EXPECT_TRUE(practised.back().right);
    menu.reset(); // before the store goes
}

// The whole chain against the class's server (tests/support/pg_server.sh): a game played while
// the server is away keeps its score in this user's local list and says so once; the next game
// reaches the server, where a second copy of the program sees it.
TEST_F(MenuGame, ASharedClassKeepsTheScoreLocallyWhileTheServerIsAwayThenSharesIt)
{
    // Host and port come from the environment. Without them the test fails rather than being
    // skipped.
    const QString host = qEnvironmentVariable("MAPLORE_PG_HOST");
    const int port = qEnvironmentVariableIntValue("MAPLORE_PG_PORT");
    ASSERT_TRUE(port > 0 && !host.isEmpty())
        << "no PostgreSQL test server: run through scripts/test.sh or tests/support/pg_server.sh";
    const QString className = QStringLiteral("menu-game"); // listed by pg_server.sh
    auto set = [this](const QString &key, const QString &value) {
        services.settings.write(QStringLiteral("vexmoor"), QStringLiteral("Leaderboard"), key,
                                value);
    };
    set(QStringLiteral("host"), host);
    set(QStringLiteral("port"), QStringLiteral("1")); // nobody listens there
    set(QStringLiteral("database"), qEnvironmentVariable("MAPLORE_PG_DATABASE"));
    set(QStringLiteral("user"), QStringLiteral("maplore_pupil"));
    set(QStringLiteral("password"), qEnvironmentVariable("MAPLORE_PG_PASSWORD"));
    set(QStringLiteral("class"), className);
    // The settings file now holds the password, and is left readable and writable by its owner
    // only.
    QFile::setPermissions(services.settings.fileFor(QStringLiteral("vexmoor")),
                          QFile::ReadOwner | QFile::WriteOwner);

    QStringList notices;
    QString caption;
    // Plays one full Pick Provinces chain under the given name. The name is captured by value in
    // each watch, so every handler keeps its own copy whenever it runs.
    auto playOneGame = [&](const QString &name) {
        whenModalOpens(&watches, QStringLiteral("Form1"), [&, name](QWidget *w) {
            auto *board = qobject_cast<Form1 *>(w);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
            okOnSummary();
            whenModalOpens(&watches, QStringLiteral("Form2b"), [name](QWidget *dialog) {
                auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("Text1"));
                QTest::keyClicks(text, name);
                QTest::keyClick(text, Qt::Key_Return);
            });
            whenModalOpens(&watches, QStringLiteral("HighScores"), [&](QWidget *window) {
                caption = window->windowTitle();
                window->close();
            });
            // The server takes only a time the clock has written and a score that time allows:
            // twenty seconds of play.
            time.now += 20.0;
            // The clock was moved 20 seconds ahead. This waits up to 5 seconds of real time for
            // the game's elapsed time to catch up before answering.
            ASSERT_TRUE(QTest::qWaitFor([&] { return state.elapsedSeconds >= 20.0f; }, 5000));
            for (int turn = 0; turn < canadaItems(); ++turn)
                QTest::mouseClick(board->windowHandle(), Qt::LeftButton, {},
                                  provincePoint(state.targetIndex));
        });
        clickBox(menu->Picture2[0]);
    };
    // Each notice is answered with Ok; any notice after the first of a chain is a fault.
    QTimer okNotices;
    // A timer is used rather than a watch because a notice can appear at any point in the chain.
    // Every 5 ms it records and closes whatever PlayerNotice box is modal.
    QObject::connect(&okNotices, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("PlayerNotice")) {
            notices.append(qobject_cast<QMessageBox *>(modal)->text());
            modal->close();
        }
    });
    okNotices.start(5);

    // With port 1 the server can't be reached: exactly one notice names host:1, the caption stays
    // plain, and the row goes to the local file.
    playOneGame(QStringLiteral("Away"));
    ASSERT_EQ(notices.size(), 1) << qPrintable(notices.join(u'|'));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("%1:1").arg(host))) << qPrintable(notices[0]);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("stays on this computer")));
    EXPECT_EQ(caption, QStringLiteral("High Scores"));
    ASSERT_EQ(outside.rows(QStringLiteral("pickstates")).size(), 1);
    EXPECT_EQ(outside.rows(QStringLiteral("pickstates")).at(0).name,
              QVariant(QStringLiteral("Away")));

    set(QStringLiteral("port"), QString::number(port));
    // On the real port the score reaches the server. No further notice appears, the caption adds
    // the class name, and the local file still holds only the earlier row.
    playOneGame(QStringLiteral("Shared"));
    EXPECT_EQ(notices.size(), 1) << qPrintable(notices.join(u'|'));
    EXPECT_EQ(caption, QStringLiteral("High Scores \u2013 ") + className);
    EXPECT_EQ(outside.rows(QStringLiteral("pickstates")).size(), 1);

    // A second copy of the program, another user in the same class, sees the shared score.
    LeaderboardConfig other =
        readLeaderboardConfig(services.settings, SettingsStore(m_programFolder.path()));
    // A different client id stands for another machine in the same class, reading the same server.
    other.clientId = QStringLiteral("another machine");
    const QList<ScoreEntry> seen = ServerScoreStore(other).readTop(kPickProvinces);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].name, QStringLiteral("Shared"));
    // The shared entry is not marked new for a client that did not post it.
    EXPECT_FALSE(seen[0].isNew);
}
