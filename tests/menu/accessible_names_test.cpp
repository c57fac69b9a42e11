// What assistive tools read from the menu, the options, the help, the score summary, the name
// dialog and the high-score window: each control's name, role and, for tick boxes, state.
#include "game/practice_summary.h"
#include "menu/form3.h"
#include "menu/form4.h"
#include "menu_fixture.h"
#include "platform/picture_box.h"
#include "progress/progress_window.h"
#include "scores/form2.h"
#include "scores/form2b.h"
#include "scores/highscores.h"
#include "support/accessible_tree.h"
#include "support/test_maps.h"

#include <QAccessibleActionInterface>
#include <QLabel>
#include <QTest>

namespace
{
using Role = QAccessible::Role;

// These must match the accessible names character for character.
const QString kLeaveShapes = QStringLiteral("Leave 3D Province shapes on the map as you play");
const QString kLeaveNames = QStringLiteral("Leave name buttons highlighed as you play");
const QString kCapitals = QStringLiteral("Play Capital Cities");

class AccessibleNames : public MenuFixture
{
protected:
    std::unique_ptr<Form3> openMenu()
    {
        auto menu = std::make_unique<Form3>(state, services);
        // An end-of-program action that does nothing is installed before the menu is shown.
        menu->setProgramEnd([] {});
        menu->show();
        // EXPECT, because this helper returns the menu.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        return menu;
    }
};

// Whether the shown one of a tick box's two pictures, as a tool finds it, is ticked.
bool shownTickBoxTicked(const QList<AccessibleNode> &tree, const QString &name)
{
    // Each tick box is two pictures with the same name, and only one of them is visible. Exactly
    // one visible match is expected, and its checked state is returned. With no match, the failure
    // is recorded and false is returned.
    int shown = 0;
    bool ticked = false;
    for (const AccessibleNode &node : tree)
        if (node.role == QAccessible::CheckBox && node.name == name && !node.state.invisible) {
            ++shown;
            ticked = node.state.checked;
        }
    EXPECT_EQ(shown, 1) << "shown tick boxes for " << name.toStdString();
    return ticked;
}
} // namespace

TEST_F(AccessibleNames, MenuButtonsOptionsAndLink)
{
    auto menu = openMenu();
    const QList<AccessibleNode> tree = accessibleTree(menu.get());
    // Paired pictures, _0 and _1, share a name. The trailing 0 or 1 is the ticked state each
    // picture reports, so which picture is shown decides what a tool reads.
    expectControls(tree, {
                             {"Picture2_0", Role::Button, "Pick Provinces"},
                             {"Picture2_1", Role::Button, "Pick Provinces"},
                             {"Picture4_0", Role::Button, "Find All"},
                             {"Picture3_0", Role::Button, "Pick Names"},
                             {"Picture6_0", Role::Button, "High Scores"},
                             {"Picture7_0", Role::Button, "Exit"},
                             {"Picture7_1", Role::Button, "Exit"},
                             {"Frame1", Role::Grouping, "Options"},
                             {"Picture1_0", Role::CheckBox, kLeaveShapes, 0},
                             {"Picture1_1", Role::CheckBox, kLeaveShapes, 1},
                             {"Picture5_0", Role::CheckBox, kLeaveNames, 0},
                             {"Picture5_1", Role::CheckBox, kLeaveNames, 1},
                             {"Picture5_2", Role::CheckBox, kCapitals, 0},
                             {"Picture5_3", Role::CheckBox, kCapitals, 1},
                             {"Label2_0", Role::StaticText, kLeaveShapes},
                             {"Label2_2", Role::StaticText, kCapitals},
                             {"webLink", Role::Link, QStringLiteral(MAPLORE_HOME_PAGE)},
                         });
    // Every visible control must also carry a description.
    expectEveryShownControlDescribed(tree);
    // The default options: shapes and names left, capitals not played.
    EXPECT_TRUE(shownTickBoxTicked(tree, kLeaveShapes));
    EXPECT_TRUE(shownTickBoxTicked(tree, kLeaveNames));
    EXPECT_FALSE(shownTickBoxTicked(tree, kCapitals));
}

TEST_F(AccessibleNames, ATickBoxTellsItsNewStateAfterAClickAndCanBeToggledByATool)
{
    auto menu = openMenu();
    // Picture5[2] is the unticked picture for capitals, and clicking it turns the option on.
    PictureBox *capitals = menu->Picture5[2];
    QTest::mouseClick(capitals, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(state.optPlayCapitals);
    EXPECT_TRUE(shownTickBoxTicked(accessibleTree(menu.get()), kCapitals));

    // A tool toggles the shown box through its action, as a player's click would.
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(menu->Picture5[3]);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->actionInterface(), nullptr);
    EXPECT_TRUE(shown->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    shown->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The click follows from the event loop, after the tool has had its answer.
    EXPECT_TRUE(state.optPlayCapitals);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !state.optPlayCapitals; }));
    EXPECT_FALSE(shownTickBoxTicked(accessibleTree(menu.get()), kCapitals));
}

TEST_F(AccessibleNames, HelpFramesAndTexts)
{
    Form4 help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    const QList<AccessibleNode> tree = accessibleTree(&help);
    std::vector<ExpectedControl> table{{"Frame1", Role::Grouping, "GAMES:"},
                                       {"Frame2", Role::Grouping, "SCORING POINTS:"},
                                       {"Frame3", Role::Grouping, "HELP:"},
                                       {"Frame4", Role::Grouping, "OPTIONS:"}};
    // Every text is read as it stands, the scoring text with its blank runs.
    for (int i : {0, 2, 3, 4, 5, 6, 7}) {
        // Label1_1 is not part of this table.
        const QString name = QStringLiteral("Label1_%1").arg(i);
        auto *label = help.findChild<QLabel *>(name);
        ASSERT_NE(label, nullptr) << i;
        ASSERT_FALSE(label->text().isEmpty()) << i;
        // Each label is expected to be read by its own text, exactly as it stands.
        table.push_back({name, Role::StaticText, label->text()});
    }
    // Label1_5 holds the scoring text, blank runs included.
    EXPECT_EQ(help.findChild<QLabel *>(QStringLiteral("Label1_5"))->text(), scoringHelpText());
    expectControls(tree, table);
    expectEveryShownControlDescribed(tree);
}

TEST_F(AccessibleNames, ScoreSummaryLinesAndOk)
{
    state.gameType = kPickProvinces;
    state.rightCount = 11;
    state.elapsedSeconds = 70.0f;
    state.timeText = QStringLiteral("00:70:00");
    Form2 summary(state);
    summary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
    const QList<AccessibleNode> tree = accessibleTree(&summary);
    // The first node is the window itself, read as a dialog.
    EXPECT_EQ(tree.first().name, QStringLiteral("Your Score"));
    EXPECT_EQ(tree.first().role, Role::Dialog);
    expectControls(tree, {
                             {"Label2_0", Role::StaticText, "Finished!"},
                             {"Label2_1", Role::StaticText, "Your Time was 00:70:00"},
                             {"Label2_2", Role::StaticText, "2 Provinces wrong = -200 points"},
                             {"Label2_3", Role::StaticText, summary.Label2[3]->text()},
                             {"Label2_4", Role::StaticText, summary.Label2[4]->text()},
                             {"Label2_5", Role::StaticText, "Your Score = 0 points"},
                             {"Command2", Role::Button, "Ok"},
                         });
    expectEveryShownControlDescribed(tree);
}

TEST_F(AccessibleNames, NameDialogFieldIsNamedByItsPrompt)
{
    Form2b dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString prompt =
        QStringLiteral("Congratulations! You've got a high score. Please enter your name:");
    const QList<AccessibleNode> tree = accessibleTree(&dialog);
    // The edit field carries its prompt's text as its name, the same text the label shows.
    expectControls(tree, {
                             {"Label1", Role::StaticText, prompt},
                             {"Text1", Role::EditableText, prompt},
                             {"Command1", Role::Button, "Ok"},
                         });
    expectEveryShownControlDescribed(tree);
}

TEST_F(AccessibleNames, HighScoreRowsTitleAndEraseButtons)
{
    {
        // Two rows are added and the store is closed in its own block before HighScores is built.
        FileScoreStore db{QString()};
        db.add(kFindAll, QStringLiteral("Ann"), QStringLiteral("00:31:50"), 640);
        db.add(kFindAll, QStringLiteral("Bo"), QStringLiteral("00:45:10"), 150);
        db.close();
    }
    state.gameType = kFindAll;
    state.highScoresViewOnly = 1;
    HighScores window(state);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<AccessibleNode> tree = accessibleTree(&window);
    // The third row exists with an empty name. The two Picture1 pictures share one name.
    expectControls(tree, {
                             {"Label3", Role::StaticText, window.Label3->text()},
                             {"Label4", Role::StaticText, "Name"},
                             {"Label5", Role::StaticText, "Time"},
                             {"Label6", Role::StaticText, "Score"},
                             {"Label1_0", Role::StaticText, "Ann"},
                             {"Label2_0", Role::StaticText, "00:31:50"},
                             {"Label7_0", Role::StaticText, "640"},
                             {"Label1_1", Role::StaticText, "Bo"},
                             {"Label2_1", Role::StaticText, "00:45:10"},
                             {"Label7_1", Role::StaticText, "150"},
                             {"Label1_2", Role::StaticText, ""},
                             {"Picture1_0", Role::Button, "Erase Pick Provinces"},
                             {"Picture1_1", Role::Button, "Erase Pick Provinces"},
                             {"Picture2_0", Role::Button, "Erase Pick Names"},
                             {"Picture3_0", Role::Button, "Erase Find All"},
                         });
    // The title is taken as whatever the window shows, so it must at least not be empty.
    EXPECT_FALSE(window.Label3->text().isEmpty());
    expectEveryShownControlDescribed(tree);
}

// A label that shows a result or a record is read by its text; what it is goes in its
// description, so a player who listens hears the result itself.
TEST_F(AccessibleNames, PracticeSummaryLinesAreReadByWhatTheyShow)
{
    fillCatalogue(state);
    MemoryModel fresh;
    // A fresh model with one item for each province of the Canada map.
    fresh.items.resize(static_cast<std::size_t>(canadaItems()));
    PracticeSession session = startPracticeSession(fresh, {0, 1, 2}, 0);
    answerPractice(session, 0, 5'000);
    // After these two answers, the summary reports 2 provinces in 2 questions and names province 1
    // as missed.
    answerPractice(session, 5, 10'000);
    PracticeSummary summary(state, session);
    summary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
    const QList<AccessibleNode> tree = accessibleTree(&summary);
    expectControls(
        tree, {
                  {"headingLine", Role::StaticText, "Practice stopped"},
                  {"practisedLine", Role::StaticText, "Practised 2 provinces in 2 questions"},
                  {"missedLine", Role::StaticText, "Missed this time: " + state.provinceNames[1]},
              });
    // The node is found by its object name. Its spoken name is the result, and what the line is
    // goes in the description.
    const std::optional<AccessibleNode> practised = findNode(tree, QStringLiteral("practisedLine"));
    ASSERT_TRUE(practised.has_value());
    EXPECT_EQ(practised->description, QStringLiteral("What was practised"));
    expectEveryShownControlDescribed(tree);
}

TEST_F(AccessibleNames, ProgressRecordIsReadByWhatItShows)
{
    // The build's program folder, with the provinces' outline files.
    setProgramFolder(qEnvironmentVariable("MAPLORE_PROGRAM_DIR"));
    ProgressWindow window(canadaMap(), nullptr, nullptr,
                          [](QWidget *, const QString &) { return false; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Emits clicked directly instead of making a mouse click.
    Q_EMIT window.shapes[4]->clicked();
    const std::optional<AccessibleNode> record =
        findNode(accessibleTree(&window), QStringLiteral("recordLabel"));
    ASSERT_TRUE(record.has_value());
    // Only the start of the record is fixed, so later lines may vary.
    EXPECT_TRUE(record->name.startsWith(QStringLiteral("Newfoundland\nNever asked\nAsked: 0")))
        << record->name.toStdString();
    EXPECT_EQ(record->description, QStringLiteral("Record of the chosen province"));
}
