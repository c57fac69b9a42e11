// The menu's map chooser: a map chosen by keys is remembered for the next start, and the games
// after it are played on that map, in its words; a remembered map that cannot be read gives way
// to the default map and is told.
#include "game/form1.h"
#include "menu/form3.h"
#include "menu/hyperlink_label.h"
#include "menu/map_choice.h"
#include "menu/options.h"
#include "menu_fixture.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "support/accessible_tree.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace
{
const QString kCanada = QStringLiteral("canada-provinces");

class MenuMaps : public MenuFixture
{
protected:
    MenuMaps()
    {
        // The build's maps, drawn by the generator, in the test's own program folder.
        EXPECT_TRUE(
            QFile::link(builtProgramFolder() + QStringLiteral("/maps"), programDir.file("maps")));
    }
    ~MenuMaps() override { menu.reset(); }

    void openMenu()
    {
        menu = std::make_unique<Form3>(state, services);
        menu->setProgramEnd([] {});
        menu->show();
        menu->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(menu->windowHandle(), key, modifiers);
    }
    static QString focused()
    {
        const QWidget *w = QApplication::focusWidget();
        return w != nullptr ? w->objectName() : QString();
    }

    KeyboardPlay keys;
    QObject watches;
    std::unique_ptr<Form3> menu;
};
} // namespace

TEST_F(MenuMaps, AMapChosenByKeysIsRememberedAndTheNextGamePlaysOnIt)
{
    openMenu();
    ASSERT_TRUE(menu->mapChooser->isVisible());
    EXPECT_EQ(menu->mapChooser->text(), QStringLiteral("Map: Canada's provinces and territories"));
    const QImage canadaButton = menu->Picture2[0]->picture();

    // Back from the first game button: the link, then the chooser; Space, then Return, each
    // choose the next map by folder name: Canada's waters, North America, the United States.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), QStringLiteral("mapChooser"));
    // The arrows reach it too: it lies under Progress.
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), QStringLiteral("ProgressButton_0"));
    press(Qt::Key_Down);
    ASSERT_EQ(focused(), QStringLiteral("mapChooser"));
    press(Qt::Key_Space);
    EXPECT_EQ(state.map->id, QStringLiteral("canada-waters"));
    EXPECT_EQ(menu->mapChooser->text(), QStringLiteral("Map: Canada’s waters"));
    EXPECT_EQ(focused(), QStringLiteral("mapChooser"));
    press(Qt::Key_Return);
    EXPECT_EQ(state.map->id, QStringLiteral("north-america"));
    press(Qt::Key_Return);
    ASSERT_EQ(state.map->id, QStringLiteral("united-states"));
    EXPECT_EQ(itemCount(state), 50);
    EXPECT_EQ(readMapChoice(services.settings), QStringLiteral("united-states"));
    EXPECT_EQ(menu->Label2[0]->text(),
              QStringLiteral("Leave 3D State shapes on the map as you play"));
    const QList<AccessibleNode> tree = accessibleTree(menu.get());
    expectControls(tree, {{"mapChooser", QAccessible::Button,
                           QStringLiteral("Map: The United States of America")},
                          {"Picture2_0", QAccessible::Button, QStringLiteral("Pick States")}});

    // A new start reads the remembered map, and only that one.
    menu.reset();
    const StartMap start = loadStartMap(services.settings, kCanada);
    EXPECT_TRUE(start.message.isEmpty()) << start.message.toStdString();
    ASSERT_EQ(start.map.id, QStringLiteral("united-states"));
    state = GameState();
    useMap(state, start.map);
    openMenu();
    EXPECT_EQ(menu->mapChooser->text(), QStringLiteral("Map: The United States of America"));
    const QImage statesButton = menu->Picture2[0]->picture();
    EXPECT_EQ(statesButton, loadPicture(programDir.file("maps/united-states/pickprovinces_up.gif"),
                                        menu->devicePixelRatioF()));
    EXPECT_NE(statesButton, canadaButton);

    // Pick States from its button by Return, left at once: the board and the summary speak of
    // the map's states.
    ASSERT_EQ(focused(), QStringLiteral("Picture2_0"));
    QString caption, demeritLine;
    int shapes = 0;
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *board) {
        caption = board->windowTitle();
        shapes = static_cast<int>(qobject_cast<Form1 *>(board)->Picture2.size());
        whenModalOpens(&watches, QStringLiteral("Form2"), [&](QWidget *summary) {
            demeritLine = summary->findChild<QLabel *>(QStringLiteral("Label2_2"))->text();
            QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("Command2")),
                              Qt::LeftButton);
        });
        QTest::keyClick(board->windowHandle(), Qt::Key_Escape);
    });
    press(Qt::Key_Return);
    EXPECT_EQ(caption,
              QStringLiteral("Maplore: The United States of America    Press F1 for help"));
    EXPECT_GE(shapes, 50);
    EXPECT_EQ(demeritLine, QStringLiteral("50 states wrong = -5000 points"));

    // The lists are the map's own, under its words.
    QString listTitle;
    whenModalOpens(&watches, QStringLiteral("HighScores"), [&](QWidget *scores) {
        listTitle = scores->findChild<QLabel *>(QStringLiteral("Label3"))->text();
        scores->close();
    });
    QTest::mouseClick(menu->Picture6[0], Qt::LeftButton);
    EXPECT_EQ(listTitle, QStringLiteral("Pick States High Scores"));
}

TEST_F(MenuMaps, TheChooserGoesRoundToTheDefaultMapWithCanadasOwnWords)
{
    openMenu();
    const QString canadaShapes = menu->Label2[0]->text();
    for (int i = 0; i < 4; ++i)
        menu->mapChooser->click();
    EXPECT_EQ(state.map->id, kCanada);
    EXPECT_EQ(readMapChoice(services.settings), kCanada);
    EXPECT_EQ(canadaShapes, QStringLiteral("Leave 3D Province shapes on the map as you play"));
    EXPECT_EQ(menu->Label2[0]->text(), canadaShapes);
    EXPECT_EQ(
        menu->Picture2[0]->picture(),
        loadBuiltInPicture(QStringLiteral("pickprovinces_up.gif"), menu->devicePixelRatioF()));
}

namespace
{
// A program folder whose maps are Canada's and one more, which the test damages.
class StartMaps : public MenuFixture
{
protected:
    StartMaps()
    {
        EXPECT_TRUE(QDir(programDir.path()).mkpath(QStringLiteral("maps/broken")));
        EXPECT_TRUE(QFile::link(QStringLiteral(MAPLORE_SOURCE_DIR "/maps/canada-provinces"),
                                programDir.file("maps/canada-provinces")));
    }
    void writeBroken(const QByteArray &bytes)
    {
        QFile file(programDir.file("maps/broken/map.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};
} // namespace

TEST_F(StartMaps, ARememberedMapThatCannotBePlayedGivesWayToTheDefault)
{
    writeBroken("{\"format\": 1, ");
    const struct {
        const char *stored;
        bool told;
    } cases[] = {
        {"", false},                    // nothing remembered
        {"broken", true},               // installed, but its file is cut short
        {"gone", false},                // a map since removed
        {"../canada-provinces", false}, // no folder name: never read
        {"canada-provinces", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        storeMapChoice(services.settings, QString::fromLatin1(c.stored));
        const StartMap start = loadStartMap(services.settings, kCanada);
        EXPECT_EQ(start.map.id, kCanada);
        EXPECT_EQ(!start.message.isEmpty(), c.told);
        if (c.told) {
            // The message names the default map played and the file at fault.
            EXPECT_TRUE(start.message.contains(QStringLiteral("Canada's provinces")));
            EXPECT_TRUE(start.message.contains(QStringLiteral("broken/map.json")))
                << start.message.toStdString();
        }
    }
}

TEST_F(StartMaps, TheChooserShowsOnlyWhereAnotherMapFileIsThere)
{
    const auto chooserShown = [this] {
        Form3 menu(state, services);
        menu.setProgramEnd([] {});
        menu.show();
        return menu.mapChooser->isVisible();
    };
    EXPECT_FALSE(chooserShown()) << "a folder without a map file is no map";
    writeBroken("{}");
    EXPECT_TRUE(chooserShown());
    EXPECT_EQ(chooserOrder({QStringLiteral("zz"), QStringLiteral("broken"), kCanada}, kCanada),
              (QStringList{kCanada, QStringLiteral("broken"), QStringLiteral("zz")}));
}

TEST_F(StartMaps, ChoosingFindsTheOtherMapDamagedAndStaysOnItsMap)
{
    writeBroken("{}");
    Form3 menu(state, services);
    menu.setProgramEnd([] {});
    menu.show();
    ASSERT_TRUE(menu.mapChooser->isVisible());
    menu.mapChooser->click();
    // Nothing else can be read: the map stays, the chooser goes, nothing is remembered.
    EXPECT_EQ(state.map->id, kCanada);
    EXPECT_FALSE(menu.mapChooser->isVisible());
    EXPECT_TRUE(readMapChoice(services.settings).isEmpty());
}

namespace
{
// A program folder whose United States lacks one generated picture, as a damaged install does:
// every other file of the build's map is there (linked), and North America is whole.
class MapMissingAPicture : public MenuFixture
{
protected:
    MapMissingAPicture()
    {
        const QDir built(builtProgramFolder() + QStringLiteral("/maps"));
        EXPECT_TRUE(QDir(programDir.path()).mkpath(QStringLiteral("maps/united-states")));
        EXPECT_TRUE(QFile::link(QStringLiteral(MAPLORE_SOURCE_DIR "/maps/canada-provinces"),
                                programDir.file("maps/canada-provinces")));
        EXPECT_TRUE(QFile::link(built.filePath(QStringLiteral("north-america")),
                                programDir.file("maps/north-america")));
        const QDir states(built.filePath(QStringLiteral("united-states")));
        for (const QString &entry : states.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != kMissing) {
                EXPECT_TRUE(QFile::link(states.filePath(entry),
                                        programDir.file("maps/united-states/" + entry)));
            }
    }

    const QString kMissing = QStringLiteral("pickprovinces_up.gif");
    QObject watches;
};
} // namespace

TEST_F(MapMissingAPicture, IsToldNamingTheFileAndTheMenuStaysOnItsMap)
{
    Form3 menu(state, services);
    menu.setProgramEnd([] {});
    menu.show();
    menu.mapChooser->click();
    ASSERT_EQ(state.map->id, QStringLiteral("north-america"));
    const QString countriesShapes = menu.Label2[0]->text();

    QString told;
    const auto answerNotice = [&] {
        whenModalOpens(&watches, QStringLiteral("PlayerNotice"), [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            told = box->text();
            box->button(QMessageBox::Ok)->click();
        });
    };
    answerNotice();
    menu.mapChooser->click();
    EXPECT_TRUE(told.contains(QStringLiteral("The map The United States of America cannot be "
                                             "played, so the game stays on North America")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("maps/united-states/") + kMissing))
        << told.toStdString();
    EXPECT_EQ(state.map->id, QStringLiteral("north-america"));
    EXPECT_EQ(itemCount(state), northAmericaMap().itemCount());
    EXPECT_EQ(menu.Label2[0]->text(), countriesShapes);
    EXPECT_EQ(readMapChoice(services.settings), QStringLiteral("north-america"));

    // The damaged map is passed over from then on: the chooser goes round without it.
    told.clear();
    answerNotice();
    menu.mapChooser->click();
    EXPECT_EQ(state.map->id, kCanada);
    menu.mapChooser->click();
    EXPECT_EQ(state.map->id, QStringLiteral("north-america"));
    EXPECT_TRUE(told.isEmpty());

    // Remembered from an earlier run, it gives way to the default map at start, told.
    storeMapChoice(services.settings, QStringLiteral("united-states"));
    const StartMap start = loadStartMap(services.settings, kCanada);
    EXPECT_EQ(start.map.id, kCanada);
    EXPECT_TRUE(start.message.contains(QStringLiteral("maps/united-states/") + kMissing))
        << start.message.toStdString();
}

namespace
{
// Canada and the three isles, a map whose items have no capitals, drawn by the generator.
class IslesWithoutCapitals : public MenuFixture
{
protected:
    IslesWithoutCapitals()
    {
        EXPECT_TRUE(QDir(programDir.path()).mkpath(QStringLiteral("maps")));
        EXPECT_TRUE(QFile::link(builtProgramFolder() + QStringLiteral("/maps/canada-provinces"),
                                programDir.file("maps/canada-provinces")));
        EXPECT_TRUE(QFile::link(QStringLiteral(MAPLORE_THREE_ISLES_PROGRAM "/maps/three-isles"),
                                programDir.file("maps/three-isles")));
        menu = std::make_unique<Form3>(state, services);
        menu->setProgramEnd([] {});
        menu->show();
        menu->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    }
    ~IslesWithoutCapitals() override { menu.reset(); }

    static void clickBox(PictureBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    }
    static QString focused()
    {
        const QWidget *w = QApplication::focusWidget();
        return w != nullptr ? w->objectName() : QString();
    }
    bool capitalsOptionShown() const
    {
        return menu->Picture5[2]->isVisible() || menu->Picture5[3]->isVisible() ||
               menu->Label2[2]->isVisible();
    }
    bool storedCapitals() const
    {
        GameState read;
        readOptions(read, services.settings);
        return read.optPlayCapitals;
    }
    // Plays the game of the button on the board and leaves it at once; what the board showed.
    struct Seen {
        QString asked;
        int starsShown = -1;
        bool capitalsInPlay = true;
    };
    Seen playAndLeave(PictureBox *button, const char *summary)
    {
        Seen seen;
        whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
            auto *board = qobject_cast<Form1 *>(w);
            seen.asked = board->Label3->text();
            seen.starsShown = static_cast<int>(
                std::count_if(board->Picture6.begin(), board->Picture6.end(),
                              [](const PictureBox *star) { return star->isVisible(); }));
            seen.capitalsInPlay = state.optPlayCapitals;
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        });
        whenModalOpens(&watches, QLatin1String(summary), [](QWidget *window) { window->close(); });
        clickBox(button);
        return seen;
    }

    std::unique_ptr<Form3> menu;
};
} // namespace

TEST_F(IslesWithoutCapitals, TheCapitalsOptionGoesOnTheIslesAndComesBackTickedOnCanada)
{
    ASSERT_TRUE(capitalsOptionShown());
    clickBox(menu->Picture5[2]);
    ASSERT_TRUE(state.optPlayCapitals);
    ASSERT_TRUE(storedCapitals());

    menu->mapChooser->click();
    ASSERT_EQ(state.map->id, QStringLiteral("three-isles"));
    EXPECT_FALSE(capitalsOptionShown());
    // Screen readers find it hidden, and the keys pass it: Tab from the names box goes on to
    // the buttons, and Down from it reaches no capitals box.
    const QList<AccessibleNode> tree = accessibleTree(menu.get());
    for (const char *name : {"Picture5_2", "Picture5_3", "Label2_2"}) {
        const std::optional<AccessibleNode> node = findNode(tree, QLatin1String(name));
        ASSERT_TRUE(node.has_value());
        EXPECT_TRUE(node->state.invisible) << name;
    }
    PictureBox *namesBox = menu->Picture5[state.optLeaveNames ? 1 : 0];
    namesBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(menu->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("Picture6_0"));
    namesBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
    EXPECT_NE(focused(), QStringLiteral("Picture5_2"));
    EXPECT_NE(focused(), QStringLiteral("Picture5_3"));
    // The player's choice is kept for the maps that have capitals.
    EXPECT_TRUE(state.optPlayCapitals);
    EXPECT_TRUE(storedCapitals());

    menu->mapChooser->click();
    ASSERT_EQ(state.map->id, QStringLiteral("canada-provinces"));
    EXPECT_TRUE(menu->Picture5[3]->isVisible()) << "shown ticked";
    EXPECT_FALSE(menu->Picture5[2]->isVisible());
    EXPECT_TRUE(menu->Label2[2]->isVisible());
}

TEST_F(IslesWithoutCapitals, GamesAndPracticeOnTheIslesPlayNamesWithTheCapitalsOptionOn)
{
    clickBox(menu->Picture5[2]);
    ASSERT_TRUE(state.optPlayCapitals);
    menu->mapChooser->click();
    ASSERT_EQ(state.map->id, QStringLiteral("three-isles"));
    QStringList isles;
    for (const MapItem &item : state.map->items)
        isles << item.name.en;

    const struct {
        const char *game;
        PictureBox *button;
        const char *summary;
    } cases[] = {{"Pick Provinces", menu->Picture2[0], "Form2"},
                 {"Find All", menu->Picture4[0], "Form2"},
                 {"Practice", menu->PracticeButton[0], "PracticeSummary"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.game);
        const Seen seen = playAndLeave(c.button, c.summary);
        EXPECT_TRUE(isles.contains(seen.asked)) << seen.asked.toStdString();
        EXPECT_EQ(seen.starsShown, 0);
        EXPECT_FALSE(seen.capitalsInPlay);
        // The option itself is the player's and stays on.
        EXPECT_TRUE(state.optPlayCapitals);
    }
}
