// The high-score window on a high-score file of its own, driven tick by tick.
#include "game/game_state.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/yes_no_question.h"
#include "score_fixture.h"
#include "scores/file_score_store.h"
#include "scores/highscores.h"
#include "scores/score_store.h"
#include "support/plain_text.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// This is the board blue. A label drawn in it vanishes into the background, which is how the blink
// hides a row and where the fade-out ends.
const QColor kBlue(75, 85, 190);

QColor textColor(const QLabel *label)
{
    // This is the text colour that the blink and the fade change.
    return label->palette().color(QPalette::WindowText);
}

class HighScoreWindow : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the folder exists before path names a file in it
    // and before outside opens that file. The program folder points at the same folder, so the
    // window reads this test's score file.
    HighScoreWindow() : path(folder.file(QString::fromLatin1(kScoreFileName))), outside(path)
    {
        setProgramFolder(folder.path());
        createScoreDatabase(path);
    }
    ~HighScoreWindow() override { setProgramFolder(QString()); }

    // A finished game of that type with that score.
    void finished(int16_t gameType, int32_t score)
    {
        // View-only 0 puts the window in entry mode, where the final score is offered to the list
        // of the game's type.
        state.gameType = gameType;
        state.highScoresViewOnly = 0;
        state.finalScore = score;
        state.timeText = QStringLiteral("00:31:50");
    }

    // Types the name into the name dialog when it opens and presses Enter; counts the dialogs.
    void typeNameWhenAsked(const QString &name)
    {
        // The watcher must be set before the window is built, because the name dialog opens
        // modally during construction and the count is already 1 right after it.
        whenModalOpens(&watches, QStringLiteral("Form2b"), [this, name](QWidget *dialog) {
            ++nameDialogs;
            auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("Text1"));
            QTest::keyClicks(text, name);
            QTest::keyClick(text, Qt::Key_Return);
        });
    }

    // Returns the name column, top row first; empty rows give empty strings.
    static QStringList names(const HighScores &w)
    {
        QStringList result;
        for (QLabel *l : w.Label1)
            result.append(l->text());
        return result;
    }

    // Passed to whenModalOpens for each watcher, and declared first so it is destroyed after the
    // other members.
    QObject watches;
    TempFolder folder;
    QString path;
    // A second view of the score file, used to seed rows and to read back what the window wrote.
    OutsideView outside;
    GameState state = canadaState();
    int nameDialogs = 0;
};
} // namespace

TEST_F(HighScoreWindow, AdmittedIntoAnEmptyListAsksTheNameAndBlinksTheNewRow)
{
    finished(kPickNames, 512);
    state.blinkPhase = 0; // left from an earlier window: not reset at opening
    // The spaces around the name are kept on screen exactly as typed.
    typeNameWhenAsked(QStringLiteral(" Zoe "));
    HighScores window(state);
    EXPECT_EQ(nameDialogs, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("High Scores"));
    EXPECT_EQ(window.size(), QSize(322, 388));
    EXPECT_EQ(window.Label3->text(), QStringLiteral("Pick Names High Scores"));
    EXPECT_EQ(window.Label1[0]->text(), QStringLiteral(" Zoe "));
    EXPECT_EQ(window.Label2[0]->text(), QStringLiteral("00:31:50"));
    EXPECT_EQ(window.Label7[0]->text(), QStringLiteral("512"));
    EXPECT_EQ(window.Label1[1]->text(), QString());
    // Admitted into an empty list, the score takes row 0 and the file gains one row.
    EXPECT_EQ(state.newEntryRow, 0);
    EXPECT_EQ(outside.rows(QStringLiteral("picknames")).size(), 1);

    // Timer1 paces each change of list every 6 s, Timer2 gives the 25 ms fade ticks and Timer3 the
    // 300 ms blink. Only the fade timer waits until a change starts.
    EXPECT_EQ(window.Timer1->interval(), 6000);
    EXPECT_EQ(window.Timer2->interval(), 25);
    EXPECT_EQ(window.Timer3->interval(), 300);
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_FALSE(window.Timer2->isActive());

    // blinkPhase 0 from before: the first tick shows, the next hides, and so on.
    tick(window.Timer3);
    // The second tick hides all three columns of row 0 in board blue while row 1 stays white, and
    // the third tick shows the row again.
    EXPECT_EQ(textColor(window.Label1[0]), QColor(Qt::white));
    tick(window.Timer3);
    for (QLabel *l : {window.Label1[0], window.Label2[0], window.Label7[0]})
        EXPECT_EQ(textColor(l), kBlue);
    EXPECT_EQ(textColor(window.Label1[1]), QColor(Qt::white));
    tick(window.Timer3);
    EXPECT_EQ(textColor(window.Label7[0]), QColor(Qt::white));
}

TEST_F(HighScoreWindow, NotAdmittedNoDialogNothingBlinks)
{
    QList<int> seventeen;
    // Seventeen scores, 1000 to 1016, fill the list.
    for (int s = 1000; s < 1017; ++s)
        seventeen.append(s);
    outside.insertScores(QStringLiteral("pickall"), seventeen);
    finished(kFindAll, 1000); // only equals the 17th
    typeNameWhenAsked(QStringLiteral("never"));
    HighScores window(state);
    QTest::qWait(30); // time for a dialog that should not come
    EXPECT_EQ(nameDialogs, 0);
    EXPECT_EQ(window.Label3->text(), QStringLiteral("Find All Provinces High Scores"));
    // Rows run from the highest score down, so row 0 is 1016 and row 16 is 1000.
    EXPECT_EQ(window.Label7[0]->text(), QStringLiteral("1016"));
    EXPECT_EQ(window.Label7[16]->text(), QStringLiteral("1000"));
    // Row 18 marks that no row is new, so the blink timer never starts and the file keeps its 17
    // rows.
    EXPECT_EQ(state.newEntryRow, 18);
    EXPECT_FALSE(window.Timer3->isActive());
    EXPECT_EQ(outside.rows(QStringLiteral("pickall")).size(), 17);
}

TEST_F(HighScoreWindow, FullListTheNewRowBlinksInPlaceAndTheEighteenthIsGone)
{
    QList<int> scores;
    // Seventeen scores from 100 to 1700, in steps of 100, fill the list.
    for (int s = 100; s <= 1700; s += 100)
        scores.append(s);
    outside.insertScores(QStringLiteral("pickstates"), scores);
    finished(kPickProvinces, 1450);
    typeNameWhenAsked(QStringLiteral("Max"));
    HighScores window(state);
    EXPECT_EQ(state.newEntryRow, 3); // 1700, 1600, 1500, then 1450
    EXPECT_EQ(window.Label1[3]->text(), QStringLiteral("Max"));
    // The new score pushes everything below it down one row, so 100 falls off both the screen and
    // the file. Row 16 shows 200, and the file still holds 17 rows.
    EXPECT_EQ(window.Label7[16]->text(), QStringLiteral("200"));
    EXPECT_FALSE(outside.scores(QStringLiteral("pickstates")).contains(100));
    EXPECT_EQ(outside.rows(QStringLiteral("pickstates")).size(), 17);
    // Phase -1 makes the next tick hide the new row in place at row 3.
    state.blinkPhase = -1;
    tick(window.Timer3);
    EXPECT_EQ(textColor(window.Label2[3]), kBlue);
}

TEST_F(HighScoreWindow, FadesOverToTheNextListsAndBlinksAgainWhenTheGamesListReturns)
{
    // The other lists get rows so each turn shows different names; each seeded row is named n
    // followed by its score.
    outside.insertScores(QStringLiteral("pickall"), {70, 80});
    outside.insertScores(QStringLiteral("picknames"), {90});
    finished(kPickProvinces, 300);
    typeNameWhenAsked(QStringLiteral("Ivy"));
    HighScores window(state);
    ASSERT_EQ(state.newEntryRow, 0);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Timer1 starts the change and stops the blink while the fade runs.
        tick(window.Timer1);
        EXPECT_FALSE(window.Timer3->isActive());
        // The first fade tick already shows step 2, on the texts and on Label3's background alike.
        tick(window.Timer2);
        const QColor step2(219, 221, 242);
        EXPECT_EQ(textColor(window.Label4), step2);
        EXPECT_EQ(textColor(window.Label7[5]), step2);
        EXPECT_EQ(window.Label3->palette().color(QPalette::Window), step2);
        // Eight more ticks reach step 10, where the texts are board blue. The next tick changes
        // the list and turns to viewing.
        tick(window.Timer2, 8);
        EXPECT_EQ(textColor(window.Label6), kBlue); // step 10: gone into the background
        tick(window.Timer2);                        // the list changes
        EXPECT_EQ(state.highScoresViewOnly, 1);
        // Fading in starts at step 1 and reaches white after nine more ticks. One further tick
        // ends the fade and restarts the blink and change timers, making 21 Timer2 ticks in all.
        tick(window.Timer2);
        EXPECT_EQ(textColor(window.Label1[0]), QColor(93, 102, 196));
        tick(window.Timer2, 9);
        EXPECT_EQ(textColor(window.Label5), QColor(Qt::white));
        EXPECT_EQ(window.Label3->palette().color(QPalette::Window), QColor(Qt::white));
        tick(window.Timer2); // the fade ends, the blinking starts
        EXPECT_FALSE(window.Timer2->isActive());
        EXPECT_TRUE(window.Timer3->isActive());
        EXPECT_TRUE(window.Timer1->isActive());

        if (round == 0) {
            EXPECT_EQ(window.shownList(), kFindAll);
            EXPECT_EQ(names(window).mid(0, 3), (QStringList{"n80", "n70", ""}));
            // Find All is not the game's list, so the blink tick leaves row 0 white.
            tick(window.Timer3); // not the game's list: nothing blinks
            EXPECT_EQ(textColor(window.Label1[0]), QColor(Qt::white));
        } else if (round == 1) {
            EXPECT_EQ(window.shownList(), kPickNames);
            EXPECT_EQ(names(window).mid(0, 2), (QStringList{"n90", ""}));
        } else {
            // Back at the game's list, read for viewing: no second entry, the row blinks.
            EXPECT_EQ(window.shownList(), kPickProvinces);
            EXPECT_EQ(window.Label3->text(), QStringLiteral("Pick Provinces High Scores"));
            // The game's list is read again rather than entered, so Ivy appears once and no second
            // dialog opens; her row still blinks.
            EXPECT_EQ(names(window).mid(0, 2), (QStringList{"Ivy", ""}));
            tick(window.Timer3);
            EXPECT_EQ(textColor(window.Label1[0]), kBlue);
        }
    }
    EXPECT_EQ(nameDialogs, 1);
    EXPECT_EQ(outside.rows(QStringLiteral("pickstates")).size(), 1);
}

TEST_F(HighScoreWindow, OpenedToViewShowsTheListAndNothingBlinks)
{
    outside.insertScores(QStringLiteral("pickstates"), {5, 9});
    // A Newscore flag in the file does not make a row blink in view mode, and the huge final score
    // is not entered. The new row stays 18 and the file keeps two rows.
    outside.exec(QStringLiteral("UPDATE pickstates SET Newscore = 1 WHERE Score = 5"));
    state.gameType = kPickProvinces;
    state.highScoresViewOnly = 1;
    state.finalScore = 99999;
    HighScores window(state);
    EXPECT_EQ(names(window).mid(0, 3), (QStringList{"n9", "n5", ""}));
    EXPECT_EQ(state.newEntryRow, 18);
    EXPECT_FALSE(window.Timer3->isActive());
    EXPECT_EQ(outside.rows(QStringLiteral("pickstates")).size(), 2);
}

TEST_F(HighScoreWindow, EraseAnsweredNoThenYes)
{
    outside.insertScores(QStringLiteral("picknames"), {11, 12});
    outside.insertScores(QStringLiteral("pickstates"), {13});
    state.gameType = kPickNames;
    state.highScoresViewOnly = 1;
    QStringList asked;
    bool answer = false;
    bool pressedLookWhileAsking = false;
    // The pointer is set after construction so the question can look at the window's buttons while
    // it is asking.
    HighScores *shown = nullptr;
    HighScores window(state, nullptr, [&](QWidget *, const QString &question) {
        asked.append(question);
        // While asking, the button shows its pressed picture, with Picture2[0] hidden and
        // Picture2[1] shown. After the answer the pair is restored.
        pressedLookWhileAsking =
            !shown->Picture2[0]->isVisible() && shown->Picture2[1]->isVisible();
        return answer;
    });
    shown = &window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Picture2 is the Pick Names button. This first click is answered no, so both rows stay.
    QTest::mouseClick(window.Picture2[0], Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(asked, QStringList{"Clear The Pick Names High Score List?"});
    EXPECT_TRUE(pressedLookWhileAsking);
    EXPECT_EQ(outside.rows(QStringLiteral("picknames")).size(), 2);
    EXPECT_TRUE(window.Picture2[0]->isVisible());
    EXPECT_FALSE(window.Picture2[1]->isVisible());

    answer = true;
    QTest::mouseClick(window.Picture2[0], Qt::LeftButton, {}, QPoint(40, 10));
    // Yes clears only the Pick Names table.
    EXPECT_TRUE(outside.rows(QStringLiteral("picknames")).isEmpty());
    EXPECT_EQ(outside.rows(QStringLiteral("pickstates")).size(), 1);
    // The rows on screen stay until the list changes.
    EXPECT_EQ(names(window).mid(0, 2), (QStringList{"n12", "n11"}));

    // Picture3 asks about Find All and Picture1 about Pick Provinces. Both are answered yes, and
    // the second empties pickstates.
    QTest::mouseClick(window.Picture3[0], Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseClick(window.Picture1[0], Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(asked.mid(2), (QStringList{"Clear The Find All Provinces High Score List?",
                                         "Clear The Pick Provinces High Score List?"}));
    EXPECT_TRUE(outside.rows(QStringLiteral("pickstates")).isEmpty());
}

TEST_F(HighScoreWindow, EraseByKeysOnlyOnceTabHasReachedTheButton)
{
    outside.insertScores(QStringLiteral("pickstates"), {13});
    state.gameType = kPickProvinces;
    state.highScoresViewOnly = 1;
    KeyboardPlay keys;
    QStringList asked;
    HighScores window(state, nullptr, [&](QWidget *, const QString &question) {
        asked.append(question);
        return false;
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(window.windowHandle(), key);
    };
    // Before any Tab, no button has the focus, so Space and Return ask nothing and Escape does not
    // close the window.
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(window.isVisible());

    press(Qt::Key_Tab);
    // The first Tab reaches the Pick Provinces button.
    ASSERT_TRUE(window.Picture1[0]->hasFocus());
    press(Qt::Key_Space);
    EXPECT_EQ(asked, QStringList{"Clear The Pick Provinces High Score List?"});
    EXPECT_TRUE(window.Picture1[0]->hasFocus()) << "the focus is back on the button";
    // Right moves to the next button, where Return asks again. Every answer here is no, so the row
    // stays.
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(outside.rows(QStringLiteral("pickstates")).size(), 1);
}

TEST_F(HighScoreWindow, AnErasedListOnScreenComesBackEmptyWhenItsTurnReturns)
{
    outside.insertScores(QStringLiteral("picknames"), {11, 12});
    outside.insertScores(QStringLiteral("pickstates"), {13});
    outside.insertScores(QStringLiteral("pickall"), {14, 15, 16});
    state.gameType = kPickNames;
    state.highScoresViewOnly = 1;
    // Every question is answered yes.
    HighScores window(state, nullptr, [](QWidget *, const QString &) { return true; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Pick Names is erased while it is shown, yet its rows stay on screen.
    QTest::mouseClick(window.Picture2[0], Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(names(window).mid(0, 2), (QStringList{"n12", "n11"}));

    // Each turn takes one Timer1 tick and 21 fade ticks. After three turns Pick Names is shown
    // again, now read from its emptied table, so all kRows rows are blank.
    for (const int16_t next : {kPickProvinces, kFindAll, kPickNames}) {
        tick(window.Timer1);
        tick(window.Timer2, 21); // fade out, change, fade in
        ASSERT_EQ(window.shownList(), next);
    }
    for (int row = 0; row < HighScores::kRows; ++row) {
        EXPECT_EQ(window.Label1[row]->text(), QString()) << row;
        EXPECT_EQ(window.Label2[row]->text(), QString()) << row;
        EXPECT_EQ(window.Label7[row]->text(), QString()) << row;
    }
}

TEST_F(HighScoreWindow, TheQuestionIsAPlainYesNoBoxWithTheProgramsTitle)
{
    outside.insertScores(QStringLiteral("pickall"), {21});
    state.gameType = kFindAll;
    state.highScoresViewOnly = 1;
    // No question function is passed, so the window uses its own yes/no box.
    HighScores window(state);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QString title, text;
    // These starting values must be replaced by the box, so a box that set nothing would fail the
    // checks.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
    whenModalOpens(&watches, QStringLiteral("YesNoQuestion"), [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // The box is answered No from inside the watcher, so the row survives.
        box->button(QMessageBox::No)->click();
    });
    QTest::mouseClick(window.Picture3[0], Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(title, QStringLiteral("Maplore"));
    EXPECT_EQ(text, QStringLiteral("Clear The Find All Provinces High Score List?"));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(outside.rows(QStringLiteral("pickall")).size(), 1);
}

TEST_F(HighScoreWindow, NameDialogClosedWithItsCloseBoxStoresTheEarlierName)
{
    finished(kFindAll, 77);
    state.playerName = QStringLiteral("Earlier Name");
    // Closing the dialog instead of confirming drops the typed text. The window falls back to the
    // player's earlier name, both on screen and in the file.
    whenModalOpens(&watches, QStringLiteral("Form2b"), [this](QWidget *dialog) {
        ++nameDialogs;
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("Text1")),
                         QStringLiteral("typed but not confirmed"));
        dialog->close();
    });
    HighScores window(state);
    EXPECT_EQ(nameDialogs, 1);
    EXPECT_EQ(window.Label1[0]->text(), QStringLiteral("Earlier Name"));
    const QList<RawRow> rows = outside.rows(QStringLiteral("pickall"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].name.toString(), QStringLiteral("Earlier Name"));
}

// Names from the file, typed by earlier players: markup shows as written, never read (a picture
// of /dev/zero would be read until memory runs out), and a long name is cut to 40 characters.
TEST_F(HighScoreWindow, NamesHoldingMarkupShowLiterallyAndLongOnesAreCut)
{
    const QString longName = QString(39, QLatin1Char('L')) + QStringLiteral("\U0001F600tail");
    // Rows are seeded as name, time, score and new flag. Scores 90, 80 and 70 place them on rows
    // 0, 1 and 2.
    outside.insert(QStringLiteral("pickstates"), {kMarkupImage, kMarkupRed, 90, false});
    outside.insert(QStringLiteral("pickstates"),
                   {kMarkupRed, QStringLiteral("00:01:00"), 80, false});
    outside.insert(QStringLiteral("pickstates"),
                   {longName, QString(200, QLatin1Char('t')), 70, false});
    state.gameType = kPickProvinces;
    state.highScoresViewOnly = 1;
    HighScores window(state);
    expectEveryLabelPlain(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectShownLiterally(window.Label1[0], kMarkupImage);
    expectShownLiterally(window.Label2[0], kMarkupRed);
    expectShownLiterally(window.Label1[1], kMarkupRed);
    // 39 letters and one character outside the BMP: forty characters.
    EXPECT_EQ(window.Label1[2]->text(), longName.left(41));
    EXPECT_EQ(window.Label2[2]->text(), QString(40, QLatin1Char('t')));
}

TEST_F(HighScoreWindow, ANameTypedWithMarkupIsStoredAsTypedAndShownLiterally)
{
    finished(kPickNames, 512);
    // Markup typed into the name dialog must be stored unchanged in the file and shown literally
    // on screen.
    typeNameWhenAsked(kMarkupRed);
    HighScores window(state);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectShownLiterally(window.Label1[0], kMarkupRed);
    EXPECT_EQ(outside.rows(QStringLiteral("picknames"))[0].name.toString(), kMarkupRed);
}

TEST_F(HighScoreWindow, APlayersNoticeShowsTheServersTextAsPlainText)
{
    const QString message = QStringLiteral("The leaderboard server h:1: <a href=\"x\">x</a>");
    // The format starts as rich text, so passing the check proves the box set plain text itself.
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    whenModalOpens(&watches, QStringLiteral("PlayerNotice"), [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // A null parent is accepted, and the watcher answers the notice with Ok.
    tellPlayer(nullptr, message);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, message);
}
