// The menu window at rest: options, F1, the high-score button, the web link, Exit and closing.
#include "menu/caption_frame.h"
#include "menu/form3.h"
#include "menu/form4.h"
#include "menu/hyperlink_label.h"
#include "menu_fixture.h"
#include "platform/picture_box.h"
#include "scores/highscores.h"
#include "support/atspi_press.h"
#include "support/test_maps.h"
#include "support/window_driver.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTest>

namespace
{
// Counts program ends instead of quitting, so Exit and the close box can be checked while the test
// goes on.
class Menu : public MenuFixture
{
protected:
    // A menu as the program shows it, whose end is recorded instead of quitting.
    std::unique_ptr<Form3> openMenu()
    {
        auto menu = std::make_unique<Form3>(state, services);
        menu->setProgramEnd([this] { ++programEnds; });
        menu->show();
        // Waits until the window is exposed, so clicks and key presses reach a window that is
        // shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        return menu;
    }

    QStringList storedOptionKeys() const
    {
        // Reads the Vexmoor options file directly and sorts its keys, so the comparison does not
        // depend on the order QSettings returns them in.
        QSettings file(services.settings.fileFor(QStringLiteral("Vexmoor")), QSettings::IniFormat);
        QStringList keys = file.allKeys();
        keys.sort();
        return keys;
    }

    int programEnds = 0;
};

void click(PictureBox *box)
{
    // A hidden picture of a pair cannot be clicked, so clicking one fails the test at once.
    ASSERT_TRUE(box->isVisible()) << box->objectName().toStdString();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
}

// An option is a pair of pictures, exactly one of them visible; index 1 visible means ticked.
bool ticked(const std::array<PictureBox *, 2> &pair)
{
    EXPECT_NE(pair[0]->isVisible(), pair[1]->isVisible());
    return pair[1]->isVisible();
}
} // namespace

TEST_F(Menu, WindowAsDesigned)
{
    auto menu = openMenu();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Maplore:   Press F1 for help"));
    EXPECT_EQ(menu->size(), QSize(609, 472));
    EXPECT_EQ(menu->Picture2[0]->geometry(), QRect(53, 123, 134, 44));
    EXPECT_EQ(menu->Picture7[1]->geometry(), QRect(56, 400, 134, 44));
    EXPECT_EQ(menu->Frame1->caption(), QStringLiteral("Options"));
    const QStringList options{"Leave 3D Province shapes on the map as you play",
                              "Leave name buttons highlighed as you play", "Play Capital Cities"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->Label2[i]->text(), options[i]);
        EXPECT_EQ(QFontInfo(menu->Label2[i]->font()).family(), QStringLiteral("Liberation Sans"));
    }
    for (auto *button :
         {&menu->Picture2, &menu->Picture3, &menu->Picture4, &menu->Picture6, &menu->Picture7}) {
        // At rest each button shows its up picture, index 0; the pressed picture, index 1, is
        // hidden.
        EXPECT_TRUE((*button)[0]->isVisible());
        EXPECT_FALSE((*button)[1]->isVisible());
    }
    EXPECT_EQ(menu->Timer1->interval(), 100);
    // The 100 ms timer only runs once Exit is pressed.
    EXPECT_FALSE(menu->Timer1->isActive());
}

TEST_F(Menu, OptionsAreReadAtLoadWrittenThroughAndKeptForTheNextRun)
{
    {
        auto menu = openMenu();
        // An empty store: shapes and names ticked, capitals not; nothing written.
        EXPECT_TRUE(ticked(menu->Picture1));
        EXPECT_TRUE(menu->Picture5[1]->isVisible());
        EXPECT_FALSE(menu->Picture5[0]->isVisible());
        // Picture5 holds two pairs: 0 and 1 for leaving names, 2 and 3 for capitals.
        EXPECT_TRUE(menu->Picture5[2]->isVisible());
        EXPECT_FALSE(menu->Picture5[3]->isVisible());
        EXPECT_FALSE(QFile::exists(services.settings.fileFor(QStringLiteral("Vexmoor"))));

        // Clicking a label does nothing.
        QTest::mouseClick(menu->Label2[2], Qt::LeftButton);
        EXPECT_FALSE(state.optPlayCapitals);

        click(menu->Picture5[2]); // Capitals on: both keys of the pair are written
        EXPECT_TRUE(state.optPlayCapitals);
        EXPECT_TRUE(menu->Picture5[3]->isVisible());
        EXPECT_FALSE(menu->Picture5[2]->isVisible());
        // Leavenames is written as well, though it was never changed.
        EXPECT_EQ(storedOptionKeys(),
                  (QStringList{"properties/leavenames", "properties/playcapitals"}));

        // Clicking the ticked picture, index 1, unticks the option.
        click(menu->Picture1[1]); // Leave shapes off
        EXPECT_FALSE(state.optLeaveShapes);
        EXPECT_FALSE(ticked(menu->Picture1));
        click(menu->Picture5[1]); // Leave names off
        EXPECT_FALSE(state.optLeaveNames);
        EXPECT_TRUE(menu->Picture5[0]->isVisible());
    }
    GameState nextRun = canadaState();
    // The constructor reads the stored options into the state before the window is shown.
    Form3 menu(nextRun, services);
    EXPECT_FALSE(nextRun.optLeaveShapes);
    EXPECT_FALSE(nextRun.optLeaveNames);
    EXPECT_TRUE(nextRun.optPlayCapitals);
    menu.show();
    EXPECT_FALSE(ticked(menu.Picture1));
    EXPECT_TRUE(menu.Picture5[0]->isVisible());
    EXPECT_TRUE(menu.Picture5[3]->isVisible());
}

TEST_F(Menu, F1OpensTheHelpOnceWhateverHasTheFocus)
{
    auto menu = openMenu();
    int helpWindows = 0;
    // Starts true, so the test also fails if the help never opens.
    bool secondF1OpenedAnother = true;
    auto closeHelp = [&](QWidget *help) {
        ++helpWindows;
        EXPECT_EQ(help->parentWidget(), menu.get());
        QTest::keyClick(help, Qt::Key_F1);
        QTest::keyClick(help, Qt::Key_Escape); // no key of its own does anything
        // A second F1 inside the help must leave this same window as the active modal and only one
        // Form4 under the menu.
        secondF1OpenedAnother =
            QApplication::activeModalWidget() != help || menu->findChildren<Form4 *>().size() != 1;
        help->close();
    };
    whenModalOpens(&watches, QStringLiteral("Form4"), closeHelp);
    QTest::keyClick(menu.get(), Qt::Key_F1);
    EXPECT_EQ(helpWindows, 1);
    EXPECT_FALSE(secondF1OpenedAnother);
    // Once the help is closed, no modal window is left.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The menu sees the key before its controls.
    whenModalOpens(&watches, QStringLiteral("Form4"), closeHelp);
    // F1 sent to the link still opens the help, because the menu handles it first.
    QTest::keyClick(menu->webLink, Qt::Key_F1);
    EXPECT_EQ(helpWindows, 2);
    // Only F1 opens the help.
    QTest::keyClick(menu.get(), Qt::Key_F2);
    EXPECT_EQ(helpWindows, 2);
}

TEST_F(Menu, HighScoresButtonOpensTheLastGamesListForViewing)
{
    auto menu = openMenu();
    QString title;
    bool pressedLook = false;
    bool stayedOpen = false;
    auto look = [&](QWidget *w) {
        auto *window = qobject_cast<HighScores *>(w);
        ASSERT_NE(window, nullptr);
        title = window->Label3->text();
        pressedLook = !menu->Picture6[0]->isVisible() && menu->Picture6[1]->isVisible();
        // Escape does not close the window; it is closed directly after stayedOpen is read.
        QTest::keyClick(window, Qt::Key_Escape); // only the close box closes it
        stayedOpen = window->isVisible();
        window->close();
    };
    whenModalOpens(&watches, QStringLiteral("HighScores"), look);
    click(menu->Picture6[0]);
    EXPECT_EQ(title, QStringLiteral("Pick Provinces High Scores"));
    // Viewing sets highScoresViewOnly to 1; the list is Pick Provinces because that is the game
    // type the state starts with.
    EXPECT_EQ(state.gameType, kPickProvinces);
    EXPECT_EQ(state.highScoresViewOnly, 1);
    EXPECT_TRUE(pressedLook);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(menu->Picture6[0]->isVisible());
    EXPECT_FALSE(menu->Picture6[1]->isVisible());

    // The list follows state.gameType, so changing it changes the title.
    state.gameType = kFindAll; // the last game was Find All
    whenModalOpens(&watches, QStringLiteral("HighScores"), look);
    click(menu->Picture6[0]);
    EXPECT_EQ(title, QStringLiteral("Find All Provinces High Scores"));
}

TEST_F(Menu, WebLinkTurnsCyanUnderThePointerAndOpensTheAddress)
{
    auto menu = openMenu();
    QList<QUrl> opened;
    // The opener is replaced so no browser starts; it only records the URLs it is given.
    menu->webLink->setOpener([&](const QUrl &url) { opened.append(url); });
    EXPECT_EQ(menu->webLink->text(), QStringLiteral(MAPLORE_HOME_PAGE));
    EXPECT_EQ(menu->webLink->geometry(), QRect(307, 434, 275, 21));

    // The pointer starts away from the link, so white and not underlined is the starting look.
    QTest::mouseMove(menu.get(), QPoint(20, 20));
    EXPECT_EQ(menu->webLink->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(menu->webLink->font().underline());
    QTest::mouseMove(menu->webLink, QPoint(100, 10));
    // QTRY waits for the colour to change as the hover is handled, instead of reading it at once.
    QTRY_COMPARE(menu->webLink->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    EXPECT_TRUE(menu->webLink->font().underline());
    QTest::mouseMove(menu.get(), QPoint(20, 20));
    QTRY_COMPARE(menu->webLink->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(menu->webLink->font().underline());

    QTest::mouseClick(menu->webLink, Qt::LeftButton);
    // Exactly one URL, the home page, from a single click.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral(MAPLORE_HOME_PAGE))});
}

TEST_F(Menu, ExitEndsTheProgramAtTheSecondTickWithThePressedPicture)
{
    auto menu = openMenu();
    click(menu->Picture7[0]);
    EXPECT_TRUE(menu->Picture7[1]->isVisible());
    EXPECT_FALSE(menu->Picture7[0]->isVisible());
    // Pressing Exit starts the count at 0 and runs the timer.
    EXPECT_EQ(menu->exitTicks, 0);
    // After the first tick the program has not ended and the menu is still shown.
    tick(menu->Timer1);
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(menu->isVisible());
    // The second tick ends the program, hides the menu and stops the timer.
    tick(menu->Timer1);
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->Timer1->isActive());
}

TEST_F(Menu, TheCloseBoxEndsTheProgramAtOnce)
{
    auto menu = openMenu();
    // Closing does not wait for the timer; the program ends at once.
    menu->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(menu->isVisible());
}

// A screen reader's press on a button that opens a modal window is answered at once, while the
// window is open, as Qt's own buttons are: the tool waits for that answer.
TEST_F(Menu, AssistiveToolsPressAButtonAndHearBackWhileItsWindowIsOpen)
{
    QAccessible::setActive(true);
    // The bridge may switch on later, so this waits up to 10 s for it.
    const bool active = QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
    // The run on the accessibility bus must not pass by skipping.
    ASSERT_TRUE(active || qEnvironmentVariableIsEmpty("MAPLORE_ACCESSIBILITY_BUS"))
        << "the accessibility bridge never switched on";
    // Skipping is allowed only when MAPLORE_ACCESSIBILITY_BUS is unset, as the assertion above
    // requires.
    if (!active)
        GTEST_SKIP() << "no accessibility bridge here; menu_atspi_test runs this";
    auto menu = openMenu();
    QObject watches;
    std::unique_ptr<AtSpiPress> press;
    bool opened = false;
    bool answeredWhileOpen = false;
    whenModalOpens(&watches, QStringLiteral("HighScores"), [&](QWidget *window) {
        opened = true;
        // Waits for the press's answer while the window is still open; if the answer only came
        // after the window closed, this would time out.
        answeredWhileOpen = QTest::qWaitFor([&] { return press->answered(); }, 10000);
        window->close();
    });
    // The watch is armed first, so it is in place when the press opens the window.
    press = std::make_unique<AtSpiPress>(menu->Picture6[0]);
    ASSERT_TRUE(press->error().isEmpty()) << qPrintable(press->error());
    // Up to 30 s for the press to reach the button and open the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 30000)) << "the press opened nothing";
    EXPECT_TRUE(answeredWhileOpen) << "the press was answered only once the window had closed";
    EXPECT_TRUE(press->succeeded()) << qPrintable(press->error());
}
