/*
 * Checks the end-of-game score summary for Canada and for other maps. scoreGame turns a finished
 * GameState into five text lines and a final score, and singleText formats bonus figures for a
 * locale. The Form2 window shows those lines under a "Finished!" heading and writes the score back
 * into the state it was given. Table-driven cases probe the rules at their edges: halves rounded
 * to even, the time bonus floored at zero past the clock's limit, negative totals raised to zero,
 * aborted games, and Find All earning no mega bonus. Tests that change the program language or the
 * default locale set them back afterwards, since both are global.
 */
#include "game/game_state.h"
#include "platform/language.h"
#include "scores/form2.h"
#include "scores/score_summary.h"
#include "support/plain_text.h"
#include "support/test_maps.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// A finished Canada game with a fixed clock text; the stale 12345 score lets each test show that
// the summary replaces it rather than keeping it.
GameState finishedGame(int16_t gameType, int16_t right, float seconds, bool aborted = false)
{
    GameState s = canadaState();
    s.gameType = gameType;
    s.rightCount = right;
    s.elapsedSeconds = seconds;
    s.timeText = QStringLiteral("00:42:21");
    s.gameAborted = aborted;
    s.finalScore = 12345; // left over from an earlier game
    return s;
}

// One game and the summary it must produce; the four line texts are compared exactly with lines[1]
// through lines[4], and finalScore with the computed score.
struct SummaryCase {
    const char *what;
    int16_t gameType;
    int16_t right;
    float seconds;
    bool aborted;
    int32_t finalScore;
    const char *demeritLine;
    const char *bonusLine;
    const char *megaLine;
    const char *scoreLine;
};

// Canada has 13 provinces and a one-minute clock: 100 points off per wrong province, ten points
// per second left, and 500 for all right. For "all right, fast": (60 - 20.5) x 10 = 395, plus 500,
// gives 895. For "fractions of a second": -300 + 177.8125 is negative, so the score is 0.
const SummaryCase kCases[] = {
    {"all right, fast", kPickProvinces, 13, 20.5f, false, 895, "0 Provinces wrong = -0 points",
     "Time Bonus = 395 points", "Mega Bonus for All Provinces = 500 points",
     "Your Score = 895 points"},
    // 147.5 goes to the even neighbour 148, and Find All earns no mega bonus though line 4
    // shows it.
    {"find all, half point", kFindAll, 13, 45.25f, false, 148, "0 Provinces wrong = -0 points",
     "Time Bonus = 147.5 points", "Mega Bonus for All Provinces = 500 points",
     "Your Score = 148 points"},
    // 2.5 goes down to the even neighbour 2.
    {"half point down", kPickProvinces, 13, 59.75f, false, 502, "0 Provinces wrong = -0 points",
     "Time Bonus = 2.5 points", "Mega Bonus for All Provinces = 500 points",
     "Your Score = 502 points"},
    // The time bonus is floored to 0 and the total of -300 is raised to 0.
    {"slow names", kPickNames, 10, 75.0f, false, 0, "3 Provinces wrong = -300 points",
     "Time Bonus = 0 points", "Mega Bonus for All Provinces = 0 points", "Your Score = 0 points"},
    // Past a minute the time bonus is 0, not negative: all right still scores the mega bonus.
    {"all right, slow", kPickProvinces, 13, 75.0f, false, 500, "0 Provinces wrong = -0 points",
     "Time Bonus = 0 points", "Mega Bonus for All Provinces = 500 points",
     "Your Score = 500 points"},
    {"abandoned", kPickProvinces, 4, 30.0f, true, 0, "9 Provinces wrong = -900 points",
     "Time Bonus = 300 points", "Mega Bonus for All Provinces = 0 points",
     "Your Score = Game Aborted"},
    {"exactly a minute", kPickProvinces, 13, 60.0f, false, 500, "0 Provinces wrong = -0 points",
     "Time Bonus = 0 points", "Mega Bonus for All Provinces = 500 points",
     "Your Score = 500 points"},
    {"fractions of a second", kPickProvinces, 10, 42.21875f, false, 0,
     "3 Provinces wrong = -300 points", "Time Bonus = 177.8125 points",
     "Mega Bonus for All Provinces = 0 points", "Your Score = 0 points"},
    {"a positive score short of the mega bonus", kPickNames, 12, 10.0f, false, 400,
     "1 Provinces wrong = -100 points", "Time Bonus = 500 points",
     "Mega Bonus for All Provinces = 0 points", "Your Score = 400 points"},
    {"a finished game with nothing right", kPickProvinces, 0, 0.0f, false, 0,
     "13 Provinces wrong = -1300 points", "Time Bonus = 600 points",
     "Mega Bonus for All Provinces = 0 points", "Your Score = 0 points"},
};
} // namespace

TEST(ScoreSummary, LinesAndScoreOfTellingGames)
{
    // Every case is scored with the C locale, so bonus lines use a dot whatever the default locale
    // is.
    for (const SummaryCase &c : kCases) {
        SCOPED_TRACE(c.what);
        const GameState s = finishedGame(c.gameType, c.right, c.seconds, c.aborted);
        const ScoreSummary summary = scoreGame(s, QLocale::c());
        EXPECT_EQ(summary.finalScore, c.finalScore);
        // The time line repeats timeText as given, so it is the same in every case.
        EXPECT_EQ(summary.lines[0], QStringLiteral("Your Time was 00:42:21"));
        EXPECT_EQ(summary.lines[1], QString::fromLatin1(c.demeritLine));
        EXPECT_EQ(summary.lines[2], QString::fromLatin1(c.bonusLine));
        EXPECT_EQ(summary.lines[3], QString::fromLatin1(c.megaLine));
        EXPECT_EQ(summary.lines[4], QString::fromLatin1(c.scoreLine));
    }
}

TEST(ScoreSummary, SingleTextHasAtMostSevenDigitsAndTheLocalesSeparator)
{
    const struct {
        float value;
        const char *c;
        const char *german;
    } cases[] = {
        {177.8125f, "177.8125", "177,8125"},
        {0.0f, "0", "0"},
        {600.0f, "600", "600"},
        // About 177.0000076 as a float: the shortest form within seven digits is 177.
        {(60.0f - 42.3f) * 10.0f, "177", "177"},
        {123.456789f, "123.4568", "123,4568"},
        {0.1f, "0.1", "0,1"},
        {0.00012345678f, "0.0001234568", "0,0001234568"},
        {99.999999f, "100", "100"},
    };
    // Each value is formatted in both locales with the same digits, only the decimal separator
    // differing. At most seven significant digits are kept and trailing zeros are dropped, so
    // 99.999999 becomes 100 and 600 stays without a fraction.
    for (const auto &c : cases) {
        EXPECT_EQ(singleText(c.value, QLocale::c()), QString::fromLatin1(c.c)) << c.c;
        EXPECT_EQ(singleText(c.value, QLocale(QLocale::German)), QString::fromLatin1(c.german))
            << c.german;
    }
}

TEST(ScoreSummaryWindow, ShowsTheLinesSetsFinalScoreAndClosesWithOk)
{
    // The German default is in force only while Form2 is built, so the "147,5" below shows that
    // Form2 formats its lines at construction with the default locale. Resetting it at once keeps
    // the later tests on the C locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    GameState s = finishedGame(kFindAll, 13, 45.25f);
    Form2 summary(s);
    QLocale::setDefault(QLocale::c());
    // Form2 writes the score into the caller's state: 147.5 rounds to the even 148, and Find All
    // adds no mega bonus to it.
    EXPECT_EQ(s.finalScore, 148);
    EXPECT_EQ(summary.windowTitle(), QStringLiteral("Your Score"));
    EXPECT_EQ(summary.size(), QSize(353, 231));
    const QStringList expected{"Finished!",
                               "Your Time was 00:42:21",
                               "0 Provinces wrong = -0 points",
                               "Time Bonus = 147,5 points",
                               "Mega Bonus for All Provinces = 500 points",
                               "Your Score = 148 points"};
    for (int i = 0; i < 6; ++i) {
        auto *label = summary.findChild<QLabel *>(QStringLiteral("Label2_%1").arg(i));
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->text(), expected[i]);
        EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
    }

    summary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
    // Escape must not dismiss the window; only the OK button, Command2, closes it, and it does so
    // as accepted.
    QTest::keyClick(&summary, Qt::Key_Escape);
    EXPECT_TRUE(summary.isVisible());
    auto *ok = summary.findChild<QPushButton *>(QStringLiteral("Command2"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(summary.isVisible());
    EXPECT_EQ(summary.result(), QDialog::Accepted);
}

TEST(ScoreSummaryWindow, AbandonedGameScoresNothing)
{
    // Even with all 13 right, the aborted game scores 0, while the mega bonus line still shows
    // 500.
    GameState s = finishedGame(kPickProvinces, 13, 10.0f, true);
    Form2 summary(s);
    EXPECT_EQ(s.finalScore, 0);
    EXPECT_EQ(summary.findChild<QLabel *>(QStringLiteral("Label2_5"))->text(),
              QStringLiteral("Your Score = Game Aborted"));
    EXPECT_EQ(summary.findChild<QLabel *>(QStringLiteral("Label2_4"))->text(),
              QStringLiteral("Mega Bonus for All Provinces = 500 points"));
}

TEST(ScoreSummaryWindow, EveryLineIsPlainTextEvenWithMarkupInTheTime)
{
    GameState s = finishedGame(kPickProvinces, 13, 20.5f);
    // The markup in timeText must be shown as literal characters in Label2_1 once the window is
    // painted, not rendered as rich text.
    s.timeText = kMarkupRed;
    Form2 summary(s);
    expectEveryLabelPlain(summary);
    summary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
    expectShownLiterally(summary.findChild<QLabel *>(QStringLiteral("Label2_1")),
                         QStringLiteral("Your Time was ") + kMarkupRed);
}

namespace
{
// One game scored in English and in French, to check the singular and plural forms of each line
// for counts of 0, 1 and 2.
struct CountCase {
    int16_t gameType;
    int16_t right;
    float seconds;
    const char *english[4]; // the demerit, bonus, mega bonus and score lines
    const char *french[4];
};

// Counts of 0, 1 and 2 in each line. English keeps its fixed texts ("1 Provinces wrong",
// "1 points"); French takes the singular up to 1, decimals included ("1,25 point").
const CountCase kCounts[] = {
    {kPickNames,
     13,
     60.0f,
     {"0 Provinces wrong = -0 points", "Time Bonus = 0 points",
      "Mega Bonus for All Provinces = 500 points", "Your Score = 500 points"},
     {"0 province ratée = -0 point", "Boni de temps = 0 point", "Mégaboni sans faute = 500 points",
      "Ton pointage = 500 points"}},
    {kPickNames,
     12,
     59.875f,
     {"1 Provinces wrong = -100 points", "Time Bonus = 1.25 points",
      "Mega Bonus for All Provinces = 0 points", "Your Score = 0 points"},
     {"1 province ratée = -100 points", "Boni de temps = 1,25 point",
      "Mégaboni sans faute = 0 point", "Ton pointage = 0 point"}},
    {kPickNames,
     11,
     59.75f,
     {"2 Provinces wrong = -200 points", "Time Bonus = 2.5 points",
      "Mega Bonus for All Provinces = 0 points", "Your Score = 0 points"},
     {"2 provinces ratées = -200 points", "Boni de temps = 2,5 points",
      "Mégaboni sans faute = 0 point", "Ton pointage = 0 point"}},
    {kFindAll,
     13,
     59.875f,
     {"0 Provinces wrong = -0 points", "Time Bonus = 1.25 points",
      "Mega Bonus for All Provinces = 500 points", "Your Score = 1 points"},
     {"0 province ratée = -0 point", "Boni de temps = 1,25 point",
      "Mégaboni sans faute = 500 points", "Ton pointage = 1 point"}},
    {kFindAll,
     13,
     59.75f,
     {"0 Provinces wrong = -0 points", "Time Bonus = 2.5 points",
      "Mega Bonus for All Provinces = 500 points", "Your Score = 2 points"},
     {"0 province ratée = -0 point", "Boni de temps = 2,5 points",
      "Mégaboni sans faute = 500 points", "Ton pointage = 2 points"}},
};

// Another map's bonus seconds and its own nouns: the rules are Canada's, the clock's limit
// scaled to the map's items.
TEST(ScoreSummary, AnotherMapsBonusSecondsAndNouns)
{
    // Static, so each map is loaded on the test's first run and then kept.
    static const GameMap states = sourceMap(QStringLiteral("maps/united-states"));
    static const GameMap countries = sourceMap(QStringLiteral("maps/north-america"));
    // The states map has 50 items and a 231-second clock; the countries map has 23 items and 106
    // seconds. For example, countries with 22 right in 50 s: (106 - 50) x 10 = 560, less 100 for
    // the one wrong, gives 460.
    const struct {
        const GameMap *map;
        Language language;
        int16_t gameType;
        int16_t right;
        float seconds;
        int32_t finalScore;
        const char *demeritLine;
        const char *bonusLine;
        const char *megaLine;
    } cases[] = {
        // (231 - 100) x 10 and the mega bonus.
        {&states, Language::English, kPickProvinces, 50, 100.0f, 1810, "0 states wrong = -0 points",
         "Time Bonus = 1310 points", "Mega Bonus for All States = 500 points"},
        // Past the map's 231 seconds, as past Canada's minute, no time bonus.
        {&states, Language::English, kPickNames, 47, 240.0f, 0, "3 states wrong = -300 points",
         "Time Bonus = 0 points", "Mega Bonus for All States = 0 points"},
        // Find All earns no mega bonus though the line shows it.
        {&states, Language::English, kFindAll, 50, 230.5f, 5, "0 states wrong = -0 points",
         "Time Bonus = 5 points", "Mega Bonus for All States = 500 points"},
        {&countries, Language::English, kPickProvinces, 22, 50.0f, 460,
         "1 country wrong = -100 points", "Time Bonus = 560 points",
         "Mega Bonus for All Countries = 0 points"},
        // The most a game could score, at no time at all: 106 x 10 + 500.
        {&countries, Language::English, kPickProvinces, 23, 0.0f, 1560,
         "0 countries wrong = -0 points", "Time Bonus = 1060 points",
         "Mega Bonus for All Countries = 500 points"},
        {&countries, Language::French, kPickProvinces, 2, 105.5f, 0, "21 pays ratés = -2100 points",
         "Boni de temps = 5 points", "Mégaboni sans faute = 0 point"},
        {&states, Language::French, kPickNames, 49, 31.0f, 1900, "1 État raté = -100 points",
         "Boni de temps = 2000 points", "Mégaboni sans faute = 0 point"},
    };
    for (const auto &c : cases) {
        // The program language is global and decides the map's nouns and the wording of each line;
        // numbers are still formatted with the C locale passed below.
        setProgramLanguage(c.language);
        // A fresh state is filled only through useMap and the fields below, so no Canada value
        // from canadaState carries over.
        GameState s;
        useMap(s, *c.map);
        s.gameType = c.gameType;
        s.rightCount = c.right;
        s.elapsedSeconds = c.seconds;
        s.timeText = QStringLiteral("00:42:21");
        const ScoreSummary summary = scoreGame(s, QLocale::c());
        // The trace names the map and the right count, so a failing row can be told apart from the
        // others.
        SCOPED_TRACE(c.map->id.toStdString() + ' ' + std::to_string(c.right));
        EXPECT_EQ(summary.finalScore, c.finalScore);
        EXPECT_EQ(summary.lines[1], QString::fromUtf8(c.demeritLine));
        EXPECT_EQ(summary.lines[2], QString::fromUtf8(c.bonusLine));
        EXPECT_EQ(summary.lines[3], QString::fromUtf8(c.megaLine));
    }
    // Set back so that tests run afterwards see English lines.
    setProgramLanguage(Language::English);
}

TEST(ScoreSummary, CountsOfZeroOneAndTwoInBothLanguages)
{
    for (Language language : {Language::English, Language::French}) {
        setProgramLanguage(language);
        // numberLocale chooses the number locale for that language; the French lines expect a
        // comma, as in "1,25 point".
        const QLocale numbers = numberLocale(language, QLocale::c());
        for (const CountCase &c : kCounts) {
            // Example: 12 right in 59.875 s gives -100 + 1.25, raised to 0. Find All with 13 right
            // in 59.875 s gives 1.25, which rounds to 1 because no mega bonus counts.
            const ScoreSummary s = scoreGame(finishedGame(c.gameType, c.right, c.seconds), numbers);
            // lines[0], the time line, is not checked here; only the four lines that carry counts
            // are compared.
            const char *const *expected = language == Language::French ? c.french : c.english;
            for (int line = 0; line < 4; ++line)
                EXPECT_EQ(s.lines[line + 1], QString::fromUtf8(expected[line]))
                    << languageCode(language).toStdString() << ' ' << c.right << " right in "
                    << c.seconds << " s";
        }
    }
    // Set back so that tests run afterwards see English lines.
    setProgramLanguage(Language::English);
}
} // namespace
