// The game in French through its real windows: the menu, a whole Pick Names game with the French
// name buttons, the summary, the name dialog, the high-score window and the help; every window
// and message read for English left in it; then the menu's switch back to English and an
// English game.
#include "game/board_files.h"
#include "game/board_fixture.h"
#include "game/form1.h"
#include "game/practice_summary.h"
#include "menu/blank_run_label.h"
#include "menu/caption_frame.h"
#include "menu/form3.h"
#include "menu/form4.h"
#include "menu/options.h"
#include "platform/error_path.h"
#include "platform/language.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "progress/progress_window.h"
#include "scores/file_score_store.h"
#include "scores/form2.h"
#include "scores/form2b.h"
#include "scores/highscores.h"
#include "scores/score_lists.h"
#include "server/leaderboard_config.h"
#include "support/accessible_tree.h"
#include "support/test_maps.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <set>

namespace
{
// The French stand-in name buttons: the English ones' colours with the blue channel halved.
QString frenchButtonPath(ButtonMark mark, int province)
{
    // Right and Wrong each get their own folder; any other mark falls through to "plain".
    const QString folder = mark == ButtonMark::Right   ? QStringLiteral("right")
                           : mark == ButtonMark::Wrong ? QStringLiteral("wrong")
                                                       : QStringLiteral("plain");
    // One file per province index under the program folder's "fr" tree, e.g. a wrong mark for
    // province 3 gives fr/wrong/3.gif.
    return programPath(QStringLiteral("fr/%1/%2.gif").arg(folder).arg(province));
}

// The English sources of the translation, cut at their placeholders: a shown text that holds
// one of these pieces is English left on the screen. A piece French writes the same (a proper
// name, "Options", "points") is no sign of English and is left out.
class EnglishPieces
{
public:
    // Built once for each test as a const member, before the fixture's constructor body runs, so
    // the pieces are ready for every check in that test.
    EnglishPieces()
    {
        // The path is compiled in from the source tree, so the test reads the translation source
        // file itself.
        QFile file(QStringLiteral(MAPLORE_SOURCE_DIR "/translations/maplore_fr.ts"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString source;
        QStringList french;
        // For each message, the start tag clears the French list, then the source and every French
        // form are collected, and the message's end tag hands them to add(). The end check comes
        // before the start handling in each pass, so add() sees the whole message.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                add(source, french);
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("message"))
                french.clear();
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("numerusform"))
                french.append(xml.readElementText());
            else if (xml.name() == QLatin1String("translation") &&
                     !xml.attributes().hasAttribute(QLatin1String("numerus")))
                french.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
        // A file that did not open or parse would leave few or no pieces, and every later check
        // would then pass for want of anything to find.
        EXPECT_GT(m_pieces.size(), 100u);
    }

    // The English pieces found in a shown text.
    QStringList englishIn(const QString &shown) const
    {
        // Plain case-sensitive substring match; each piece is reported at most once, in the set's
        // sorted order.
        QStringList found;
        for (const QString &piece : m_pieces)
            if (shown.contains(piece))
                found.append(piece);
        return found;
    }

private:
    void add(const QString &source, const QStringList &french)
    {
        // Matches %0 to %9 and %n. For example, "You get %1 points" splits into "You get" and
        // "points", and "points" is then dropped because the French form also contains it.
        static const QRegularExpression placeholder(QStringLiteral("%(\\d|n)"));
        for (QString piece : source.split(placeholder)) {
            piece = piece.trimmed();
            // Drops fragments under four characters and those with no ASCII letter, such as
            // punctuation left between two placeholders.
            if (piece.size() < 4 || !piece.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                continue;
            // A piece is kept only if no French form of the same message contains it; this is what
            // leaves out proper names and words spelt alike in both languages.
            if (std::none_of(french.begin(), french.end(),
                             [&](const QString &f) { return f.contains(piece); }))
                m_pieces.insert(piece);
        }
    }

    // The ordered set merges a piece shared by several messages.
    std::set<QString> m_pieces;
};

// Everything a window shows or tells assistive tools: titles, label and button texts, and the
// names and descriptions of its accessible tree.
QStringList shownTexts(QWidget *window)
{
    QStringList texts{window->windowTitle()};
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window is put first in the list so its own accessible name, description and tooltip are
    // read along with its children's.
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        // isVisibleTo judges visibility against the window, so hidden children are skipped even
        // before the window is shown; the window itself is never skipped.
        if (!widget->isVisibleTo(window) && widget != window)
            continue;
        texts << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
    }
    // The accessible tree adds names and descriptions that a widget can report without setting
    // them as properties.
    for (const AccessibleNode &node : accessibleTree(window))
        texts << node.name << node.description;
    // Empty strings are dropped so they are never checked for English.
    texts.removeAll(QString());
    return texts;
}

class FrenchGame : public BoardTest
{
protected:
    // The score file lives in the test's program folder and is created before the menu is built,
    // so the games can record their scores.
    FrenchGame() : scoresPath(m_programFolder.file(QString::fromLatin1(kScoreFileName)))
    {
        createScoreDatabase(scoresPath);
        // For every province and each of the three marks, a French button is written at the size
        // of its English fixture picture. Green grows with the index and blue with the mark, so no
        // two files hold the same picture.
        for (int i = 0; i < canadaItems(); ++i)
            for (ButtonMark mark : {ButtonMark::None, ButtonMark::Right, ButtonMark::Wrong}) {
                QImage picture = fixturePicture(nameButtonPath(*gameMap, mark, i, false));
                picture.fill(QColor(200, 10 * i, 20 + 60 * int(mark)));
                const QString path = frenchButtonPath(mark, i);
                // The folders are made first, since saving the picture does not create them.
                QDir().mkpath(QFileInfo(path).path());
                EXPECT_TRUE(picture.save(path, "PNG"));
            }
        // The language is set before the menu is built, so the menu's first texts and pictures are
        // already French.
        setProgramLanguage(Language::French);
        menu = std::make_unique<Form3>(state, services);
        // Any step that would end the program fails the test instead.
        menu->setProgramEnd([] { ADD_FAILURE() << "the program ended"; });
        menu->show();
        // Clicks are only sent after the menu is exposed, so they reach a mapped window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }
    ~FrenchGame() override
    {
        // The menu goes first, then the language returns to English, so the next test starts from
        // English.
        menu.reset();
        setProgramLanguage(Language::English);
    }

    static void clickBox(PictureBox *box)
    {
        // Clicks the centre of the box in its own coordinates.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    }
    static QImage resource(const char *name)
    {
        // Reads from the compiled-in resources under :/art/; a missing name gives a null image.
        return QImage(QStringLiteral(":/art/") + QLatin1String(name));
    }
    QString text(QWidget *window, const char *name) const
    {
        auto *label = window->findChild<QLabel *>(QLatin1String(name));
        // A missing label yields "(no Label…)" text, so the comparison fails and names the label
        // instead of dereferencing null.
        return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    }

    // Every text of the window, each checked for English.
    void expectFrench(QWidget *window, const char *which)
    {
        // Each offending text is its own failure, tagged with the window it came from.
        for (const QString &text : shownTexts(window))
            EXPECT_EQ(english.englishIn(text), QStringList())
                << which << " shows \"" << text.toStdString() << '"';
    }
    void expectFrench(const QString &message, const char *which)
    {
        // An empty message fails here, because otherwise a message that was never produced would
        // pass as showing no English.
        EXPECT_FALSE(message.isEmpty()) << which;
        EXPECT_EQ(english.englishIn(message), QStringList())
            << which << " says \"" << message.toStdString() << '"';
    }

    const EnglishPieces english;
    QObject watches;
    QString scoresPath;
    std::unique_ptr<Form3> menu;
};

TEST_F(FrenchGame, MenuInFrenchWithItsFrenchPictures)
{
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Maplore\u00a0:   F1 pour l’aide"));
    EXPECT_EQ(menu->Frame1->caption(), QStringLiteral("Options"));
    EXPECT_EQ(menu->Label2[0]->text(), QStringLiteral("Laisser les provinces en 3D sur la carte"));
    EXPECT_EQ(menu->Label2[2]->text(), QStringLiteral("Jouer avec les capitales"));
    // Guards the comparisons below: two null images would compare equal.
    ASSERT_FALSE(resource("fr/pickprovinces_up.gif").isNull());
    EXPECT_EQ(menu->Picture2[0]->picture(), resource("fr/pickprovinces_up.gif"));
    EXPECT_EQ(menu->Picture3[1]->picture(), resource("fr/picknames_down.gif"));
    EXPECT_EQ(menu->Picture7[0]->picture(), resource("fr/exit_up.gif"));
    EXPECT_EQ(menu->languageSwitch[0]->picture(), resource("fr/language_up.gif"));
    // The French switch picture must differ from the English one, or the French check above would
    // also pass on the English picture.
    EXPECT_NE(menu->languageSwitch[0]->picture(), resource("language_up.gif"));
    EXPECT_EQ(menu->languageSwitch[0]->geometry(), QRect(241, 400, 134, 28));
    // What assistive tools are told is French too.
    EXPECT_EQ(menu->Picture2[0]->accessibleName(), QStringLiteral("Situer les provinces"));
    EXPECT_EQ(menu->Picture5[2]->accessibleName(), QStringLiteral("Jouer avec les capitales"));
    EXPECT_EQ(menu->languageSwitch[0]->accessibleName(), QStringLiteral("English"));
    EXPECT_EQ(menu->Frame1->accessibleName(), QStringLiteral("Options"));
    // Shown, nothing stored: only a click on the switch writes the choice.
    EXPECT_EQ(readLanguageChoice(services.settings), QString());
}

TEST_F(FrenchGame, WholePickNamesGameSummaryNameAndHighScoresInFrench)
{
    // Everything checked is captured inside the modal hooks and compared only after clickBox
    // returns, since the whole game runs in nested modal loops inside that click.
    QStringList wrongPictures, rightPictures, plainPictures;
    QStringList names;
    QString bonusLine, wrongLine, scoreLine, summaryTitle, dialogTitle, dialogPrompt, listTitle,
        nameHeading, scoreHeading;
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        auto *b = qobject_cast<Form1 *>(w);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
        for (int i = 0; i < canadaItems(); ++i) {
            // The names are read as the board opens, after it has loaded them in the program's
            // language.
            names.append(state.provinceNames[i]);
            if (!showsPictureFile(b->Picture3[i], frenchButtonPath(ButtonMark::None, i)))
                plainPictures.append(QString::number(i));
        }
        // These hooks are registered from inside the board's hook, so they are in place before the
        // game's last answer opens the summary and the windows that follow it.
        whenModalOpens(&watches, QStringLiteral("Form2"), [&](QWidget *summary) {
            summaryTitle = summary->windowTitle();
            wrongLine = text(summary, "Label2_2");
            bonusLine = text(summary, "Label2_3");
            scoreLine = text(summary, "Label2_5");
            // Command2 moves on from the summary to the name dialog for a good score.
            QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("Command2")),
                              Qt::LeftButton);
        });
        whenModalOpens(&watches, QStringLiteral("Form2b"), [&](QWidget *dialog) {
            dialogTitle = dialog->windowTitle();
            dialogPrompt = text(dialog, "Label1");
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("Text1"));
            QTest::keyClicks(field, QStringLiteral("Élodie"));
            // Return accepts the typed name, which is then stored as state.playerName.
            QTest::keyClick(field, Qt::Key_Return);
        });
        whenModalOpens(&watches, QStringLiteral("HighScores"), [&](QWidget *window) {
            auto *scores = qobject_cast<HighScores *>(window);
            listTitle = scores->Label3->text();
            nameHeading = scores->Label4->text();
            scoreHeading = scores->Label6->text();
            scores->close();
        });
        // The first province asked is answered wrong, every other one right.
        for (int turn = 0; turn < canadaItems(); ++turn) {
            const int asked = state.targetIndex;
            // On turn 0 the click goes to the next index, wrapping at the end: if the last index
            // is asked, index 0 is clicked.
            const int clicked = turn == 0 ? (asked + 1) % canadaItems() : asked;
            const ButtonMark mark = turn == 0 ? ButtonMark::Wrong : ButtonMark::Right;
            // Before the last answer, the clock is set and the timer ticked, so the finished game
            // has taken 12.25 seconds: (60 − 12.25) × 10 = 477.5 points of time bonus.
            if (turn == canadaItems() - 1) {
                time.now = 12.25; // the clock's reading at the end: a bonus of 477.5
                tick(b->Timer1);
            }
            QTest::mouseClick(b->windowHandle(), Qt::LeftButton, {},
                              b->Picture3[clicked]->geometry().center());
            // The last answer ends the game, so its button is not checked; every earlier one must
            // show the French file for its mark.
            if (turn < canadaItems() - 1 &&
                !showsPictureFile(b->Picture3[asked], frenchButtonPath(mark, asked)))
                (turn == 0 ? wrongPictures : rightPictures).append(QString::number(asked));
        }
    });
    // The game starts at zero, so the elapsed time is exactly the reading set on the last turn.
    time.now = 0.0;
    clickBox(menu->Picture3[0]);

    EXPECT_EQ(plainPictures, QStringList());
    EXPECT_EQ(wrongPictures, QStringList());
    EXPECT_EQ(rightPictures, QStringList());
    EXPECT_EQ(names[1], QStringLiteral("Colombie-Britannique"));
    EXPECT_EQ(names[4], QStringLiteral("Terre-Neuve-et-Labrador"));
    EXPECT_EQ(names[9], QStringLiteral("Île-du-Prince-Édouard"));
    // One wrong answer out of all the provinces leaves 12 right.
    EXPECT_EQ(state.rightCount, 12);
    EXPECT_EQ(summaryTitle, QStringLiteral("Ton pointage"));
    EXPECT_EQ(wrongLine, QStringLiteral("1 province ratée = -100 points"));
    EXPECT_EQ(bonusLine, QStringLiteral("Boni de temps = 477,5 points"));
    // 477.5 − 100 = 377.5, shown rounded to 378; there is no mega bonus, since one answer was
    // wrong.
    EXPECT_EQ(scoreLine, QStringLiteral("Ton pointage = 378 points"));
    EXPECT_EQ(dialogTitle, QStringLiteral("Bon pointage!"));
    EXPECT_TRUE(dialogPrompt.startsWith(QStringLiteral("Bravo!"))) << dialogPrompt.toStdString();
    EXPECT_EQ(state.playerName, QStringLiteral("Élodie"));
    EXPECT_EQ(listTitle, QStringLiteral("Palmarès – Nommer les provinces"));
    EXPECT_EQ(nameHeading, QStringLiteral("Nom"));
    EXPECT_EQ(scoreHeading, QStringLiteral("Pointage"));
}

TEST_F(FrenchGame, HelpInFrenchWithTheScoringOnThreeLines)
{
    Form4 help(menu.get());
    help.show();
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Aide de Maplore"));
    EXPECT_EQ(help.Frame[1]->caption(), QStringLiteral("POINTAGE\u00a0:"));
    auto *scoring = qobject_cast<BlankRunLabel *>(help.Label1[5]);
    ASSERT_NE(scoring, nullptr);
    // lineStarts gives the character offset where each wrapped line begins; three lines means each
    // scoring sentence got its own line.
    const QList<int> starts = scoring->lineStarts();
    ASSERT_EQ(starts.size(), 3);
    const QString shown = scoring->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("BONI DE TEMPS")));
    EXPECT_TRUE(shown.mid(starts[1]).startsWith(QStringLiteral("POINTS DE DÉMÉRITE")));
    EXPECT_TRUE(shown.mid(starts[2]).startsWith(QStringLiteral("MÉGABONI")));
    // The widest line must fit the label's width, so nothing is clipped.
    EXPECT_LE(scoring->widestLine(), scoring->width());
}

TEST_F(FrenchGame, EveryWindowAndMessageShowsNoEnglish)
{
    // The menu with its options, in both settings of the capitals switch.
    expectFrench(menu.get(), "the menu");
    // Turns on the capitals option, so the menu is checked again with that setting shown.
    clickBox(menu->Picture5[2]);
    expectFrench(menu.get(), "the menu with capitals");
    Form4 help(menu.get());
    help.show();
    expectFrench(&help, "the help");

    // A game with capitals: the board, then the summary of the abandoned game.
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        expectFrench(w, "the board");
        // Escape abandons the game, which leads to the summary of an abandoned game.
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    });
    whenModalOpens(&watches, QStringLiteral("Form2"), [&](QWidget *summary) {
        expectFrench(summary, "the summary");
        QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("Command2")),
                          Qt::LeftButton);
    });
    clickBox(menu->Picture2[0]);
    // The option must still be on after the game.
    ASSERT_TRUE(state.optPlayCapitals);

    // A finished game's summary and the name dialog.
    state.gameAborted = false;
    state.rightCount = 12;
    state.elapsedSeconds = 30.5;
    Form2 finished(state, menu.get());
    finished.show();
    expectFrench(&finished, "the finished game's summary");
    Form2b name(state, menu.get());
    name.show();
    expectFrench(&name, "the name dialog");

    // The high-score lists and their erase question.
    QStringList questions;
    // Records each question and answers no, so nothing is erased or forgotten.
    const YesNoAsker asker = [&](QWidget *, const QString &question) {
        questions.append(question);
        return false;
    };
    state.highScoresViewOnly = 1;
    HighScores scores(state, menu.get(), asker);
    scores.show();
    expectFrench(&scores, "the high-score lists");
    scores.showScoreList(kPickProvinces);
    expectFrench(&scores, "the high-score list of Pick Provinces");
    // One erase box per list, each asking its own question; the third names the "Tout trouver"
    // list.
    for (const char *erase : {"Picture1_0", "Picture2_0", "Picture3_0"})
        clickBox(scores.findChild<PictureBox *>(QLatin1String(erase)));
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(questions.value(2),
              QStringLiteral("Vider le palmarès de «\u00a0Tout trouver\u00a0»?"));
    EXPECT_EQ(scores.findChild<PictureBox *>(QStringLiteral("Picture3_0"))->accessibleName(),
              QStringLiteral("Vider «\u00a0Tout trouver\u00a0»"));

    // A Practice summary with a miss, for capitals.
    MemoryModel fresh;
    // A fresh model with one empty record per item.
    fresh.items.resize(static_cast<std::size_t>(canadaItems()));
    // A session over items 2, 4 and 7, answered 2, 5 and 7 at timestamps 5000, 10000 and 15000.
    // Answering 5 when 4 is asked is the one miss, and lines[3] names it.
    PracticeSession session = startPracticeSession(fresh, {2, 4, 7}, 0);
    int64_t when = 0;
    for (int clicked : {2, 5, 7})
        answerPractice(session, clicked, when += 5'000);
    PracticeSummary practice(state, session, menu.get());
    practice.show();
    expectFrench(&practice, "the Practice summary");
    EXPECT_EQ(practice.lines[1]->text(), QStringLiteral("Tu as révisé 3 capitales en 3 questions"));
    EXPECT_EQ(practice.lines[1]->accessibleDescription(), QStringLiteral("Ce que tu as révisé"));
    EXPECT_EQ(practice.lines[3]->text(), QStringLiteral("Erreurs cette fois-ci\u00a0: St. John’s"));

    // The Progress window, with a record shown, for provinces and capitals, and its question.
    ProgressWindow progress(canadaMap(), nullptr, menu.get(), asker);
    progress.show();
    // Both settings of the capitals switch, each followed by clicks on a shape and two stars so
    // that a record is on screen.
    for (bool capitals : {false, true}) {
        progress.capitalsSwitch->setChecked(capitals);
        for (PictureBox *place : {progress.shapes[4], progress.stars[2], progress.stars[7]})
            Q_EMIT place->clicked();
        expectFrench(&progress,
                     capitals ? "the Progress window (capitals)" : "the Progress window");
    }
    // The record shown is the one for the last place clicked, star 4.
    Q_EMIT progress.stars[4]->clicked();
    EXPECT_TRUE(progress.recordLabel->text().startsWith(QStringLiteral(
        "St. John’s (Terre-Neuve-et-Labrador)\nJamais demandée\nQuestions posées\u00a0: 0\n"
        "Bonnes réponses\u00a0: 0\nDernière fois\u00a0: jamais\n")))
        << progress.recordLabel->text().toStdString();
    EXPECT_EQ(progress.shapes[2]->accessibleName(),
              QStringLiteral("Winnipeg (Manitoba)\u00a0: Jamais demandée"));
    // The forget button adds its question to those already collected from the high-score window;
    // all of them are checked together.
    QTest::mouseClick(progress.forgetButton, Qt::LeftButton);
    ASSERT_FALSE(questions.isEmpty());
    for (const QString &question : questions)
        expectFrench(question, "a question");

    // The messages of the error path, from errors the program raises.
    const auto raised = [](const std::function<void()> &step) {
        try {
            step();
        } catch (const MapError &error) {
            return errorMessageText(error);
        }
        return QString();
    };
    expectFrench(raised([&] { loadPicture(m_programFolder.file(QStringLiteral("none.gif"))); }),
                 "a missing picture");
    SettingsStore options(m_settingsFolder.file(QStringLiteral("options")));
    // A value readBool cannot take as true or false, so reading it raises.
    options.write(QStringLiteral("Maplore"), QStringLiteral("Options"), QStringLiteral("Leave"),
                  QStringLiteral("perhaps"));
    expectFrench(raised([&] {
                     options.readBool(QStringLiteral("Maplore"), QStringLiteral("Options"),
                                      QStringLiteral("Leave"), false);
                 }),
                 "an option that cannot be read");
    // An error carrying an English component name and an English description must still come out
    // in French.
    expectFrench(errorMessageText(MapError(9, QStringLiteral("maplore.cDIBSectionRegion"),
                                           QStringLiteral("Subscript out of range"))),
                 "the region library's error");
    // The error number is kept and the description is translated.
    EXPECT_EQ(errorMessageText(MapError(9, QStringLiteral("maplore.cDIBSectionRegion"),
                                        QStringLiteral("Subscript out of range"))),
              QStringLiteral("Erreur d’exécution 9\u00a0:\n\nIndice hors limites"));

    // The leaderboard's messages: a settings warning, then the fall-back to this computer.
    SettingsStore user(m_settingsFolder.file(QStringLiteral("user")));
    SettingsStore system(m_settingsFolder.file(QStringLiteral("system")));
    // The port cannot be read as a number, which leads to a settings warning and then to the
    // fall-back to this computer's score file.
    system.write(kLeaderboardApp, kLeaderboardSection, QStringLiteral("host"),
                 QStringLiteral("scores.example"));
    system.write(kLeaderboardApp, kLeaderboardSection, QStringLiteral("port"),
                 QStringLiteral("none"));
    system.write(kLeaderboardApp, kLeaderboardSection, QStringLiteral("password"),
                 QStringLiteral("secret"));
    QStringList told;
    ScoreLists lists(readLeaderboardConfig(user, system), scoresPath, ScoreLists::Use::Game,
                     [&](const QString &message) { told.append(message); });
    // The first query is what sets off the leaderboard messages, collected by the callback given
    // to ScoreLists.
    lists.countAtLeast(kPickProvinces, 0);
    ASSERT_EQ(told.size(), 2);
    for (const QString &message : told)
        expectFrench(message, "a leaderboard message");
}

TEST_F(FrenchGame, SwitchShowsEnglishAtOnceStoresItAndTheNextGameIsEnglish)
{
    // A French game first, so the board is loaded in French.
    whenModalOpens(&watches, QStringLiteral("Form1"),
                   [&](QWidget *w) { QTest::keyClick(w->windowHandle(), Qt::Key_Escape); });
    whenModalOpens(&watches, QStringLiteral("Form2"), [&](QWidget *summary) {
        QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("Command2")),
                          Qt::LeftButton);
    });
    // A French game first loads the board in French, before the language is switched.
    clickBox(menu->Picture3[0]);
    EXPECT_EQ(state.provinceNames[5], QStringLiteral("Territoires du Nord-Ouest"));

    clickBox(menu->languageSwitch[0]);
    // Lets queued events run, so the menu has already changed its texts and pictures when they are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(programLanguage(), Language::English);
    EXPECT_EQ(readLanguageChoice(services.settings), QStringLiteral("en"));
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Maplore:   Press F1 for help"));
    EXPECT_EQ(menu->Label2[0]->text(),
              QStringLiteral("Leave 3D Province shapes on the map as you play"));
    EXPECT_EQ(menu->Picture2[0]->picture(), resource("pickprovinces_up.gif"));
    EXPECT_EQ(menu->languageSwitch[0]->picture(), resource("language_up.gif"));
    EXPECT_EQ(menu->Picture2[0]->accessibleName(), QStringLiteral("Pick Provinces"));
    EXPECT_EQ(menu->languageSwitch[0]->accessibleName(), QStringLiteral("Français"));

    bool englishButtons = false;
    QString summaryTitle, bonusLine;
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        auto *b = qobject_cast<Form1 *>(w);
        // The English file must be shown and the French one must not, so a button that shows both
        // or neither still fails.
        englishButtons = showsPictureFile(b->Picture3[4],
                                          nameButtonPath(*gameMap, ButtonMark::None, 4, false)) &&
                         !showsPictureFile(b->Picture3[4], frenchButtonPath(ButtonMark::None, 4));
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    });
    whenModalOpens(&watches, QStringLiteral("Form2"), [&](QWidget *summary) {
        summaryTitle = summary->windowTitle();
        QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("Command2")),
                          Qt::LeftButton);
    });
    clickBox(menu->Picture3[0]);
    EXPECT_TRUE(englishButtons);
    EXPECT_EQ(state.provinceNames[5], QStringLiteral("Northwest Territories"));
    // The capital names were reloaded in English as well.
    EXPECT_EQ(state.capitalNames[2], QStringLiteral("Winnepeg"));
    EXPECT_EQ(summaryTitle, QStringLiteral("Your Score"));

    // And back: French again at once, stored as "fr".
    clickBox(menu->languageSwitch[0]);
    QCoreApplication::processEvents();
    EXPECT_EQ(readLanguageChoice(services.settings), QStringLiteral("fr"));
    EXPECT_EQ(menu->Picture2[0]->picture(), resource("fr/pickprovinces_up.gif"));
}

// Practice and the timed games share one board: after each switch of language, whichever game
// comes first, the board it plays on is wholly in the new language, and so is the next game's.
class LanguageOfTheBoard : public FrenchGame
{
protected:
    // What on the loaded board is not in `language`: its names, names map, name buttons, title.
    QStringList notIn(Form1 *b, Language language) const
    {
        const bool french = language == Language::French;
        QStringList wrong;
        // Item 5's name tells which language's name list is loaded.
        if (state.provinceNames[5] != (french ? QStringLiteral("Territoires du Nord-Ouest")
                                              : QStringLiteral("Northwest Territories")))
            wrong << QStringLiteral("names (%1)").arg(state.provinceNames[5]);
        // The asked-name label must match the current target in the loaded list, so the label and
        // the list agree on the language.
        if (b->Label3->text() != state.provinceNames[state.targetIndex])
            wrong << QStringLiteral("asked name (%1)").arg(b->Label3->text());
        // The names map where a player sees it: shown by F1, then hidden again.
        QTest::keyClick(b->windowHandle(), Qt::Key_F1);
        if (!b->Picture4->isVisible() ||
            b->Picture4->picture() !=
                loadPicture(gameMap->picturePath(french ? QStringLiteral("fr/namesmap.jpg")
                                                        : QStringLiteral("namesmap.jpg"))))
            wrong << QStringLiteral("names map");
        QTest::keyClick(b->windowHandle(), Qt::Key_F1);
        const QString button = french ? frenchButtonPath(ButtonMark::None, 4)
                                      : nameButtonPath(*gameMap, ButtonMark::None, 4, false);
        if (!showsPictureFile(b->Picture3[4], button))
            wrong << QStringLiteral("name buttons");
        // Form1::tr of the English source gives the title in the language now in force.
        if (b->windowTitle() != Form1::tr("Maplore:    Press F1 for help"))
            wrong << QStringLiteral("title (%1)").arg(b->windowTitle());
        return wrong;
    }

    // Plays Practice or Pick Provinces from the menu, left at once, and closes its summary;
    // answers what was not in the language, checked as the board opened.
    QStringList playAndLeave(PictureBox *button, const char *summary, Language language)
    {
        // Starts as "no board", so if the board never opens the comparison fails.
        QStringList wrong{QStringLiteral("no board")};
        whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
            auto *b = qobject_cast<Form1 *>(w);
            wrong = notIn(b, language);
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        });
        // Closes the summary by the class name the caller gives.
        whenModalOpens(&watches, QLatin1String(summary), [](QWidget *window) { window->close(); });
        clickBox(button);
        return wrong;
    }

    void switchTo(Language language)
    {
        clickBox(menu->languageSwitch[0]);
        QCoreApplication::processEvents();
        // Inside a void helper, ASSERT_EQ returns only from the helper; the test goes on, and its
        // later checks report the wrong language.
        ASSERT_EQ(programLanguage(), language);
    }
};

TEST_F(LanguageOfTheBoard, PracticeAndTheTimedGamesPlayInTheLanguageOfTheirMoment)
{
    // A board first loaded by Practice, in French.
    EXPECT_EQ(playAndLeave(menu->PracticeButton[0], "PracticeSummary", Language::French),
              QStringList());
    // After a switch, the timed game does not reuse Practice's French board.
    switchTo(Language::English);
    EXPECT_EQ(playAndLeave(menu->Picture2[0], "Form2", Language::English), QStringList());
    // After a switch back, Practice does not reuse the timed game's English board, and the timed
    // game after it plays on Practice's French one.
    switchTo(Language::French);
    EXPECT_EQ(playAndLeave(menu->PracticeButton[0], "PracticeSummary", Language::French),
              QStringList());
    // This game comes straight after Practice with no switch in between, so it plays on the board
    // Practice loaded.
    EXPECT_EQ(playAndLeave(menu->Picture2[0], "Form2", Language::French), QStringList());
    EXPECT_EQ(playAndLeave(menu->PracticeButton[0], "PracticeSummary", Language::French),
              QStringList());
}
} // namespace
