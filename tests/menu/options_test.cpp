/*
 * Checks how game options are read from and written to a SettingsStore kept in a fresh temporary
 * folder for each test. readOptions fills a GameState's three option flags from the "properties"
 * group. It gives defaults when nothing is stored and raises a MapError for text it cannot read as
 * a boolean. The toggle functions flip a flag and write it through to the store, and a later
 * readOptions sees the change.
 */
#include "game/game_state.h"
#include "menu/options.h"
#include "platform/error.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace
{
// Opens the store's file for "Vexmoor" with QSettings directly, so a test sees exactly the keys on
// disk, each in the form "group/key".
QStringList storedKeys(const SettingsStore &store)
{
    QSettings file(store.fileFor(QStringLiteral("Vexmoor")), QSettings::IniFormat);
    return file.allKeys();
}
} // namespace

TEST(Options, AnEmptyStoreGivesTheDefaultsAndIsNotWritten)
{
    TempFolder folder;
    SettingsStore store(folder.path());
    GameState s = canadaState();
    // Each flag starts opposite to its default, so the checks below pass only if readOptions sets
    // every flag rather than leaving it as it was.
    s.optLeaveShapes = false;
    s.optLeaveNames = false;
    s.optPlayCapitals = true;
    readOptions(s, store);
    EXPECT_TRUE(s.optLeaveShapes);
    EXPECT_TRUE(s.optLeaveNames);
    EXPECT_FALSE(s.optPlayCapitals);
    EXPECT_FALSE(QFile::exists(store.fileFor(QStringLiteral("Vexmoor"))));
}

TEST(Options, StoredWordsAndNumbersReadAsBooleans)
{
    // Letter case does not matter, and both -1 and 1 read as true.
    const struct {
        const char *text;
        bool value;
    } cases[] = {{"FALSE", false}, {"false", false}, {"0", false},
                 {"True", true},   {"-1", true},     {"1", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder folder;
        SettingsStore store(folder.path());
        for (const char *key : {"leavestates", "leavenames", "playcapitals"})
            store.write(QStringLiteral("Vexmoor"), QStringLiteral("properties"),
                        QString::fromLatin1(key), QString::fromLatin1(c.text));
        GameState s = canadaState();
        readOptions(s, store);
        EXPECT_EQ(s.optLeaveShapes, c.value);
        EXPECT_EQ(s.optLeaveNames, c.value);
        EXPECT_EQ(s.optPlayCapitals, c.value);
    }
}

TEST(Options, LeaveNamesIsReadFirst)
{
    TempFolder folder;
    SettingsStore store(folder.path());
    // Both stored values are unreadable, so the key named in the error shows which one readOptions
    // reads first.
    store.write(QStringLiteral("Vexmoor"), QStringLiteral("properties"),
                QStringLiteral("leavestates"), QStringLiteral("maybe"));
    store.write(QStringLiteral("Vexmoor"), QStringLiteral("properties"),
                QStringLiteral("leavenames"), QStringLiteral("perhaps"));
    GameState s = canadaState();
    try {
        readOptions(s, store);
        FAIL() << "no error raised";
    } catch (const MapError &error) {
        EXPECT_EQ(error.number, kErrTypeMismatch);
        EXPECT_TRUE(error.description.contains(QStringLiteral("leavenames")))
            << error.description.toStdString();
    }
}

TEST(Options, TogglesWriteThroughAsTheBoxesSay)
{
    TempFolder folder;
    SettingsStore store(folder.path());
    GameState s = canadaState();
    readOptions(s, store);

    // Turning capitals on writes leavenames as well as playcapitals, and leavestates stays
    // unwritten, as the sorted key list below shows.
    toggleNameOption(s, store, 3); // Capitals
    EXPECT_TRUE(s.optPlayCapitals);
    EXPECT_TRUE(s.optLeaveNames);
    QStringList keys = storedKeys(store);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"properties/leavenames", "properties/playcapitals"}));

    toggleNameOption(s, store, 0); // Leave names
    toggleLeaveShapes(s, store);
    GameState again = canadaState();
    readOptions(again, store);
    EXPECT_FALSE(again.optLeaveNames);
    EXPECT_FALSE(again.optLeaveShapes);
    EXPECT_TRUE(again.optPlayCapitals);
    // The flag is stored as the word "False", one of the forms the reading test accepts.
    EXPECT_EQ(store.read(QStringLiteral("Vexmoor"), QStringLiteral("Properties"),
                         QStringLiteral("leavestates"), QString()),
              QStringLiteral("False"));
}
