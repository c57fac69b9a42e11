/*
 * Tests SettingsStore, which keeps one INI file per application in a folder and reads and writes
 * text, bool and double values by application, section and key. Names match without regard to
 * case. A write edits the matching line in place and keeps every other byte, and written values
 * stay readable through QSettings' INI format. Text that is not a valid bool or number throws
 * MapError kErrTypeMismatch naming the entry and file, and the brightness helpers hold values
 * within bounds. The fixture gives each test a fresh folder and a store over it, with helpers to
 * write and read a file's raw bytes for exact comparison.
 */
#include "game/brightness_setting.h"
#include "game/game_state.h"
#include "platform/error.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <gtest/gtest.h>

namespace
{
// kApp selects the vexmoor.ini file. kSection is capitalised while many calls say "properties",
// which shows that the spelling of a section name does not matter.
const QString kApp = QStringLiteral("Vexmoor");
const QString kSection = QStringLiteral("Properties");

class SettingsStoreTest : public ::testing::Test
{
protected:
    // A failing ASSERT here leaves only this helper, not the calling test, as gtest's fatal
    // assertions do in non-test functions.
    void writeFile(const QString &name, const QByteArray &text)
    {
        QFile file(folder.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QByteArray fileText(const QString &name) const
    {
        QFile file(folder.file(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    TempFolder folder;
    // Members are built in declaration order, so folder exists before store is given its path.
    SettingsStore store{folder.path()};
};

// Values that INI text must escape or quote.
const char *const kAwkwardValues[] = {
    R"( a, b;"c\d=e f )",
    "",
    "@home",
    "@@",
    "tab\there\\",
    "x;y",
    "a=b",
    "a,b",
    R"(\\srv\s\)",
    "quote\"",
    "line\nbreak",
    "\x01"
    "2",
    "ünï €",
    "\"quoted\"",
    "  ",
    "#hash",
    "[x]",
    "\\x41",
};
} // namespace

// Written as "Quillmere" and read back as "QUILLMERE", with section and key also in other
// capitals. A different application name reads from a different file, so it gets the default.
TEST_F(SettingsStoreTest, NamesCompareWithoutRegardToCase)
{
    store.write(QStringLiteral("Quillmere"), QStringLiteral("properties"),
                QStringLiteral("myBrightness"), QStringLiteral("1.05"));
    EXPECT_EQ(store.read(QStringLiteral("QUILLMERE"), QStringLiteral("Properties"),
                         QStringLiteral("mybrightness"), QStringLiteral("x")),
              QStringLiteral("1.05"));
    // Another application is another entry.
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("mybrightness"), QStringLiteral("none")),
              QStringLiteral("none"));
}

// The names in the file and in the calls differ only in case, and every lookup still finds its
// line.
TEST_F(SettingsStoreTest, NamesInTheFileMatchInAnyCaseAndWritesGoToTheirEntry)
{
    // Written by hand or by another tool: names in other capitals, a comment, blanks.
    writeFile(QStringLiteral("vexmoor.ini"), "; options\n"
                                             "[Properties]\n"
                                             "LeaveStates=False\n"
                                             "  PlayCapitals = True\n"
                                             "\n"
                                             "[Other]\n"
                                             "LeaveStates=True\n");
    EXPECT_FALSE(
        store.readBool(kApp, QStringLiteral("properties"), QStringLiteral("leavestates"), true));
    EXPECT_TRUE(
        store.readBool(kApp, QStringLiteral("PROPERTIES"), QStringLiteral("playCapitals"), false));
    EXPECT_TRUE(store.contains(kApp, QStringLiteral("properties"), QStringLiteral("LEAVESTATES")));
    EXPECT_FALSE(store.contains(kApp, QStringLiteral("properties"), QStringLiteral("leavenames")));

    // After these writes, each existing line keeps its indentation and the text before '=', and
    // only its value is replaced, so "  PlayCapitals = True" becomes "  PlayCapitals =False". The
    // new key LeaveNames goes at the end of its section, before the blank line, in the spelling
    // given to the write. The [Other] section is left as it was.
    store.writeBool(kApp, QStringLiteral("properties"), QStringLiteral("leavestates"), true);
    store.writeBool(kApp, QStringLiteral("properties"), QStringLiteral("PlayCapitals"), false);
    store.writeBool(kApp, QStringLiteral("Properties"), QStringLiteral("LeaveNames"), false);
    // One entry each, in its place and spelling; a new key joins the section; nothing else moves.
    EXPECT_EQ(fileText(QStringLiteral("vexmoor.ini")), QByteArray("; options\n"
                                                                  "[Properties]\n"
                                                                  "LeaveStates=True\n"
                                                                  "  PlayCapitals =False\n"
                                                                  "leavenames=False\n"
                                                                  "\n"
                                                                  "[Other]\n"
                                                                  "LeaveStates=True\n"));
}

// A file saved by an editor that starts UTF-8 with a byte order mark, with Windows line ends:
// it is read through the mark, and a write changes its entry and leaves the rest, mark and all.
TEST_F(SettingsStoreTest, AByteOrderMarkAndWindowsLineEndsStayAsTheyWere)
{
    // EF BB BF is the UTF-8 byte order mark. The first section name is read through it, and both
    // the mark and the CRLF line ends are written back unchanged.
    writeFile(QStringLiteral("vexmoor.ini"), "\xEF\xBB\xBF[Properties]\r\n"
                                             "LeaveStates=False\r\n");
    EXPECT_FALSE(
        store.readBool(kApp, QStringLiteral("Properties"), QStringLiteral("LeaveStates"), true));
    store.writeBool(kApp, QStringLiteral("Properties"), QStringLiteral("LeaveStates"), true);
    EXPECT_EQ(fileText(QStringLiteral("vexmoor.ini")), QByteArray("\xEF\xBB\xBF[Properties]\r\n"
                                                                  "LeaveStates=True\r\n"));
}

// Both sections count as one section. LeaveNames is found first as "leavenames=False" under
// [properties]. LeaveStates is first found as "LeaveStates=0", so the later "leavestates=1" is
// ignored.
TEST_F(SettingsStoreTest, WhereANameStandsTwiceTheFirstInTheFileWins)
{
    writeFile(QStringLiteral("vexmoor.ini"), "[properties]\n"
                                             "leavenames=False\n"
                                             "[PROPERTIES]\n"
                                             "LeaveNames=True\n"
                                             "LeaveStates=0\n"
                                             "leavestates=1\n");
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("LeaveNames"), {}),
              QStringLiteral("False"));
    // Sections of one name in two spellings are one section.
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("leavestates"), {}), QStringLiteral("0"));

    // Each write changes only the line that reads use, which is the first one. The duplicates stay
    // as they were, so "LeaveNames=True" and "leavestates=1" keep their values.
    store.write(kApp, kSection, QStringLiteral("LEAVENAMES"), QStringLiteral("-1"));
    store.write(kApp, kSection, QStringLiteral("leaveStates"), QStringLiteral("7"));
    EXPECT_EQ(fileText(QStringLiteral("vexmoor.ini")), QByteArray("[properties]\n"
                                                                  "leavenames=-1\n"
                                                                  "[PROPERTIES]\n"
                                                                  "LeaveNames=True\n"
                                                                  "LeaveStates=7\n"
                                                                  "leavestates=1\n"));
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("leavenames"), {}), QStringLiteral("-1"));
}

// fileFor returns the file already present in whatever capitals it has. A write then goes into
// that file, so the folder still holds one file and no new vexmoor.ini.
TEST_F(SettingsStoreTest, AnApplicationFileNamedInOtherCapitalsIsFoundAndWrittenTo)
{
    writeFile(QStringLiteral("VexMoor.INI"), "[Properties]\nLeaveNames=False\n");
    EXPECT_EQ(store.fileFor(QStringLiteral("vexmoor")), folder.file(QStringLiteral("VexMoor.INI")));
    EXPECT_FALSE(
        store.readBool(QStringLiteral("VEXMOOR"), kSection, QStringLiteral("leavenames"), true));
    store.writeBool(kApp, kSection, QStringLiteral("leavenames"), true);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"VexMoor.INI"});
    EXPECT_EQ(fileText(QStringLiteral("VexMoor.INI")), "[Properties]\nLeaveNames=True\n");
}

// For each value, the store's write is read back by QSettings, and QSettings' write is read back
// by the store, each time with the key in other capitals.
TEST_F(SettingsStoreTest, AwkwardValuesSurviveExactlyAndStayQtSettingsText)
{
    // Files written before by the program (through Qt's INI settings) read the same, and the
    // files written now read the same there.
    for (const char *value : kAwkwardValues) {
        const QString text = QString::fromUtf8(value);
        SCOPED_TRACE(value);
        store.write(kApp, kSection, QStringLiteral("mine"), text);
        EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("Mine"), QStringLiteral("?")), text);
        {
            // The QSettings object is scoped to this block, so its destructor writes "theirs" to
            // disk before the store reads the file again.
            QSettings qt(store.fileFor(kApp), QSettings::IniFormat);
            EXPECT_EQ(qt.value(QStringLiteral("properties/mine")).toString(), text);
            qt.setValue(QStringLiteral("properties/theirs"), text);
        }
        EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("THEIRS"), QStringLiteral("?")), text);
    }
}

// A missing key gives the default passed in, and readBrightness with no entry gives 1.0. Neither
// application's file is created by reading.
TEST_F(SettingsStoreTest, AMissingKeyYieldsTheDefaultAndReadingWritesNothing)
{
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("leavestates"), QStringLiteral("True")),
              QStringLiteral("True"));
    EXPECT_TRUE(store.readBool(kApp, kSection, QStringLiteral("leavestates"), true));
    EXPECT_FALSE(store.readBool(kApp, kSection, QStringLiteral("playcapitals"), false));
    EXPECT_DOUBLE_EQ(readBrightness(store), 1.0);
    EXPECT_FALSE(QFile::exists(store.fileFor(kApp)));
    EXPECT_FALSE(QFile::exists(store.fileFor(QStringLiteral("Quillmere"))));
}

TEST_F(SettingsStoreTest, ValuesAreWrittenAsTheirTextFormats)
{
    // Under a German default locale 1.05 would be written as "1,05". The store writes the same
    // text whatever the locale is.
    QLocale::setDefault(QLocale(QLocale::German)); // a comma locale must not leak into the file
    store.writeBool(kApp, QStringLiteral("properties"), QStringLiteral("leavenames"), false);
    store.writeDouble(kApp, QStringLiteral("properties"), QStringLiteral("a"), 1.0);
    store.writeDouble(kApp, QStringLiteral("properties"), QStringLiteral("b"), 1.0 * 1.05);
    store.writeDouble(kApp, QStringLiteral("properties"), QStringLiteral("c"), 0.1 + 0.2);
    // The default locale is reset before reading, so the German one does not carry into later
    // steps or tests.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("leavenames"), {}),
              QStringLiteral("False"));
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("a"), {}), QStringLiteral("1"));
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("b"), {}), QStringLiteral("1.05"));
    // In double arithmetic 0.1 + 0.2 is slightly above 0.3, yet the store writes "0.3", so the
    // stored text is rounded rather than a form that reproduces every bit.
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("c"), {}), QStringLiteral("0.3"));
    EXPECT_DOUBLE_EQ(store.readDouble(kApp, kSection, QStringLiteral("b"), 0), 1.05);
}

struct BoolCase {
    const char *text;
    bool expected;
};

class BooleanText : public SettingsStoreTest, public ::testing::WithParamInterface<BoolCase>
{
};

// The default passed is the opposite of the expected value, so a read that fell back to the
// default would fail.
TEST_P(BooleanText, ReadsWordsInAnyCaseAndNumbers)
{
    store.write(kApp, kSection, QStringLiteral("leavestates"), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(store.readBool(kApp, kSection, QStringLiteral("leavestates"), !GetParam().expected),
              GetParam().expected);
}

// The words True and False are accepted in any case. -1 and 1 read as true and 0 as false.
INSTANTIATE_TEST_SUITE_P(Table, BooleanText,
                         ::testing::Values(BoolCase{"True", true}, BoolCase{"TRUE", true},
                                           BoolCase{"true", true}, BoolCase{"-1", true},
                                           BoolCase{"1", true}, BoolCase{"False", false},
                                           BoolCase{"FALSE", false}, BoolCase{"false", false},
                                           BoolCase{"0", false}));

class BadValue : public SettingsStoreTest, public ::testing::WithParamInterface<const char *>
{
};

// Each bad text is stored under two entries. The first is Quillmere's mybrightness, which
// readBrightness reads as a double. The second is Vexmoor's leavenames, read as a bool. Both reads
// must throw kErrTypeMismatch with the key, the application and the file path in the description.
TEST_P(BadValue, IsATypeMismatchNamingTheEntryAndFile)
{
    const QString text = QString::fromUtf8(GetParam());
    store.write(QStringLiteral("Quillmere"), kSection, QStringLiteral("mybrightness"), text);
    store.write(kApp, kSection, QStringLiteral("leavenames"), text);
    for (int which = 0; which < 2; ++which) {
        const QString app = which == 0 ? QStringLiteral("Quillmere") : kApp;
        const QString key =
            which == 0 ? QStringLiteral("mybrightness") : QStringLiteral("leavenames");
        try {
            if (which == 0)
                readBrightness(store);
            else
                store.readBool(kApp, kSection, key, true);
            ADD_FAILURE() << "no error for \"" << GetParam() << "\" in " << key.toStdString();
        } catch (const MapError &e) {
            EXPECT_EQ(e.number, kErrTypeMismatch);
            EXPECT_TRUE(e.description.contains(key)) << e.what();
            EXPECT_TRUE(e.description.contains(app)) << e.what();
            EXPECT_TRUE(e.description.contains(store.fileFor(app))) << e.what();
        }
    }
}

// The rejected texts include an empty value, nan, inf and -inf, and "yes", so readDouble accepts
// only finite numbers and readBool only the words and numbers listed above.
INSTANTIATE_TEST_SUITE_P(Table, BadValue,
                         ::testing::Values("bright", "nan", "inf", "-inf", "", "1.0.5", "yes"));

// 500 is read back as kMaxBrightness and 0 as kMinBrightness. 1.05 squared lies within the bounds
// and comes back equal within EXPECT_DOUBLE_EQ's tolerance.
TEST_F(SettingsStoreTest, AStoredBrightnessIsHeldWithinTheBounds)
{
    saveBrightness(store, 500.0);
    EXPECT_DOUBLE_EQ(readBrightness(store), kMaxBrightness);
    saveBrightness(store, 0.0);
    EXPECT_DOUBLE_EQ(readBrightness(store), kMinBrightness);
    saveBrightness(store, 1.05 * 1.05);
    EXPECT_DOUBLE_EQ(readBrightness(store), 1.05 * 1.05);
}

TEST(SettingsStoreFailure, AWriteThatCannotReachItsFileRaisesAnErrorNamingIt)
{
    TempFolder folder;
    // A plain file stands where the settings folder should be, so nothing can be written,
    // even by root.
    QFile blocker(folder.file(QStringLiteral("maplore")));
    // The file stands at the folder path, so no settings file can be created inside it, whatever
    // the permissions.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore store(folder.file(QStringLiteral("maplore")));
    try {
        store.writeBool(kApp, kSection, QStringLiteral("leavestates"), true);
        FAIL() << "no error";
    } catch (const MapError &e) {
        // Any non-zero error number is accepted, but the description must name the blocked folder
        // path.
        EXPECT_NE(e.number, 0);
        EXPECT_TRUE(e.description.contains(folder.file(QStringLiteral("maplore")))) << e.what();
    }
}
