// The language decision, the stored choice and the picture lookup by language.
#include "menu/options.h"
#include "platform/language.h"
#include "platform/picture_file.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{
struct DecisionCase {
    const char *what;
    LocaleEnvironment env;
    QString stored;
    Language expected;
};

const QString kFr = QStringLiteral("fr_CA.UTF-8");
const QString kEn = QStringLiteral("en_CA.UTF-8");

TEST(Language, DecidedByTheFirstVariableSetThenByTheStoredChoice)
{
    const DecisionCase cases[] = {
        {"nothing set", {}, {}, Language::English},
        {"LANG French", {{}, {}, {}, kFr}, {}, Language::French},
        {"LANG plain fr", {{}, {}, {}, QStringLiteral("fr")}, {}, Language::French},
        {"LANG France", {{}, {}, {}, QStringLiteral("fr_FR.UTF-8")}, {}, Language::French},
        {"LANG English", {{}, {}, {}, kEn}, {}, Language::English},
        {"LANG C", {{}, {}, {}, QStringLiteral("C.UTF-8")}, {}, Language::English},
        {"LANG Frisian is not French",
         {{}, {}, {}, QStringLiteral("fy_NL.UTF-8")},
         {},
         Language::English},
        {"LANG fur is not French",
         {{}, {}, {}, QStringLiteral("fur_IT.UTF-8")},
         {},
         Language::English},
        {"LC_MESSAGES before LANG", {{}, {}, kEn, kFr}, {}, Language::English},
        {"LC_MESSAGES French", {{}, {}, kFr, kEn}, {}, Language::French},
        {"LC_ALL before LC_MESSAGES", {{}, kFr, kEn, kEn}, {}, Language::French},
        {"LANGUAGE before all", {QStringLiteral("en"), kFr, kFr, kFr}, {}, Language::English},
        {"LANGUAGE list, first entry",
         {QStringLiteral("fr_CA:en"), {}, {}, kEn},
         {},
         Language::French},
        {"LANGUAGE list, French second",
         {QStringLiteral("de:fr"), {}, {}, kFr},
         {},
         Language::English},
        {"stored fr beats the system", {{}, {}, {}, kEn}, QStringLiteral("fr"), Language::French},
        {"stored en beats the system", {{}, kFr, {}, {}}, QStringLiteral("en"), Language::English},
        {"unknown stored value: the system's",
         {{}, {}, {}, kFr},
         QStringLiteral("de"),
         Language::French},
        {"stored FR is not a known value",
         {{}, {}, {}, kEn},
         QStringLiteral("FR"),
         Language::English},
    };
    for (const DecisionCase &c : cases)
        EXPECT_EQ(decideLanguage(c.env, c.stored), c.expected) << c.what;
}

TEST(Language, NumbersFollowTheUsersLocaleAndInFrenchAFrenchOne)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale frenchFrance(QLocale::French, QLocale::France);
    const QLocale frenchSwiss(QLocale::French, QLocale::Switzerland);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale frenchCanada(QLocale::French, QLocale::Canada);
    const struct {
        const char *what;
        Language language;
        QLocale system;
        QLocale expected;
        const char *decimalPoint;
    } cases[] = {
        {"English on a German system", Language::English, german, german, ","},
        {"English on a French system", Language::English, frenchFrance, frenchFrance, ","},
        {"English on an English system", Language::English, english, english, "."},
        {"English on the C locale", Language::English, QLocale::c(), QLocale::c(), "."},
        {"French on a French system", Language::French, frenchFrance, frenchFrance, ","},
        {"French on a Swiss French system", Language::French, frenchSwiss, frenchSwiss, nullptr},
        {"French on an English system", Language::French, english, frenchCanada, ","},
        {"French on a German system", Language::French, german, frenchCanada, ","},
    };
    for (const auto &c : cases) {
        const QLocale chosen = numberLocale(c.language, c.system);
        EXPECT_EQ(chosen, c.expected) << c.what;
        if (c.decimalPoint != nullptr) {
            EXPECT_EQ(chosen.decimalPoint(), QLatin1String(c.decimalPoint)) << c.what;
        }
    }
}

// The program's default locale, which the summary's time bonus is written in, follows that rule
// with the user's locale as the process found it.
TEST(Language, SpeakingALanguageSetsTheDefaultLocaleForNumbers)
{
    const QLocale system = QLocale::system();
    setProgramLanguage(Language::French);
    EXPECT_EQ(QLocale(), numberLocale(Language::French, system));
    setProgramLanguage(Language::English);
    EXPECT_EQ(QLocale(), system);
}

TEST(Language, ChoiceStoredOnlyWhenWrittenAsFrOrEn)
{
    TempFolder folder;
    const SettingsStore store(folder.path());
    EXPECT_EQ(readLanguageChoice(store), QString());
    EXPECT_FALSE(QFile::exists(store.fileFor(QStringLiteral("Vexmoor"))));
    storeLanguageChoice(store, Language::French);
    EXPECT_EQ(readLanguageChoice(store), QStringLiteral("fr"));
    EXPECT_EQ(store.read(QStringLiteral("Vexmoor"), QStringLiteral("properties"),
                         QStringLiteral("language"), {}),
              QStringLiteral("fr"));
    storeLanguageChoice(store, Language::English);
    EXPECT_EQ(readLanguageChoice(store), QStringLiteral("en"));
}

TEST(Language, PictureWithWordsTakenFromTheLanguagesFolderWhenItIsThere)
{
    TempFolder folder;
    for (const char *name : {"plain/3.gif", "fr/plain/3.gif", "StatesDown/3.gif"}) {
        const QString path = folder.file(QLatin1String(name));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString root = folder.path();
    EXPECT_EQ(languagePicturePath(root, QStringLiteral("plain/3.gif"), Language::English),
              root + QStringLiteral("/plain/3.gif"));
    EXPECT_EQ(languagePicturePath(root, QStringLiteral("plain/3.gif"), Language::French),
              root + QStringLiteral("/fr/plain/3.gif"));
    EXPECT_EQ(languagePicturePath(root, QStringLiteral("StatesDown/3.gif"), Language::French),
              root + QStringLiteral("/StatesDown/3.gif"));
}
} // namespace
