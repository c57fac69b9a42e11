#include "game/brightness_setting.h"
#include "game/game_state.h"
#include "platform/error.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace
{
const QString kApp = QStringLiteral("Vexmoor");
const QString kSection = QStringLiteral("Properties");

class SettingsStoreTest : public ::testing::Test
{
protected:
    TempFolder folder;
    SettingsStore store{folder.path()};
};
} // namespace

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
    QLocale::setDefault(QLocale(QLocale::German)); // a comma locale must not leak into the file
    store.writeBool(kApp, QStringLiteral("properties"), QStringLiteral("leavenames"), false);
    store.writeDouble(kApp, QStringLiteral("properties"), QStringLiteral("a"), 1.0);
    store.writeDouble(kApp, QStringLiteral("properties"), QStringLiteral("b"), 1.0 * 1.05);
    store.writeDouble(kApp, QStringLiteral("properties"), QStringLiteral("c"), 0.1 + 0.2);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("leavenames"), {}),
              QStringLiteral("False"));
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("a"), {}), QStringLiteral("1"));
    EXPECT_EQ(store.read(kApp, kSection, QStringLiteral("b"), {}), QStringLiteral("1.05"));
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

TEST_P(BooleanText, ReadsWordsInAnyCaseAndNumbers)
{
    store.write(kApp, kSection, QStringLiteral("leavestates"), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(store.readBool(kApp, kSection, QStringLiteral("leavestates"), !GetParam().expected),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BooleanText,
                         ::testing::Values(BoolCase{"True", true}, BoolCase{"TRUE", true},
                                           BoolCase{"true", true}, BoolCase{"-1", true},
                                           BoolCase{"1", true}, BoolCase{"False", false},
                                           BoolCase{"FALSE", false}, BoolCase{"false", false},
                                           BoolCase{"0", false}));

class BadValue : public SettingsStoreTest, public ::testing::WithParamInterface<const char *>
{
};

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

INSTANTIATE_TEST_SUITE_P(Table, BadValue,
                         ::testing::Values("bright", "nan", "inf", "-inf", "", "1.0.5", "yes"));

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
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore store(folder.file(QStringLiteral("maplore")));
    try {
        store.writeBool(kApp, kSection, QStringLiteral("leavestates"), true);
        FAIL() << "no error";
    } catch (const MapError &e) {
        EXPECT_NE(e.number, 0);
        EXPECT_TRUE(e.description.contains(folder.file(QStringLiteral("maplore")))) << e.what();
    }
}
