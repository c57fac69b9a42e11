/*
 * Checks how the game clock turns seconds into text, measures time between two readings, and lays
 * that text out as six digit places on its face. `clockText` is fed a float of elapsed seconds,
 * `elapsedSince` produces that float from two double readings, and `clockDigitPlaces` splits the
 * text into an x position and a digit for each place.
 */
#include "game/game_clock.h"

#include <gtest/gtest.h>

struct ClockCase {
    double elapsed;
    const char *text;
};

class ClockTextTable : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(ClockTextTable, MinutesSecondsHundredths)
{
    const ClockCase c = GetParam();
    // The table's double is narrowed to a float first, the type `clockText` takes.
    EXPECT_EQ(clockText(static_cast<float>(c.elapsed)), QString::fromLatin1(c.text));
}

// The 59.996 case shows 99 hundredths, not a minute, so fractions are cut off rather than rounded;
// 6000 seconds widens the minutes to three digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ClockTextTable,
    ::testing::Values(ClockCase{0.0, "00:00:00"}, ClockCase{0.25, "00:00:25"},
                      ClockCase{12.75, "00:12:75"}, ClockCase{59.996, "00:59:99"},
                      ClockCase{61.5, "01:01:50"}, ClockCase{445.25, "07:25:25"},
                      ClockCase{119.5, "01:59:50"}, ClockCase{6000.0, "100:00:00"},
                      ClockCase{6059.5, "100:59:50"}));

TEST(ElapsedTime, AStartLateOnALongRunningClockKeepsItsHundredths)
{
    // Ten million seconds is past a single-precision number's whole-second resolution.
    const double start = 10'000'000.0;
    // Both readings stay doubles until the result is formed, so 7.25 comes back exact.
    const float elapsed = elapsedSince(start, start + 7.25);
    EXPECT_EQ(elapsed, 7.25f);
    EXPECT_EQ(clockText(elapsed), QStringLiteral("00:07:25"));
    EXPECT_EQ(clockText(elapsedSince(start, start + 61.5)), QStringLiteral("01:01:50"));
}

TEST(ElapsedTime, AReadingBeforeTheStartCountsAsNone)
{
    EXPECT_EQ(elapsedSince(100.0, 99.0), 0.0f);
}

TEST(ClockFace, SixPlacesFromTheThreeFields)
{
    const auto places = clockDigitPlaces(QStringLiteral("07:25:39"));
    const std::array<int, 6> xs{5, 29, 62, 85, 119, 143};
    const std::array<int, 6> digits{0, 7, 2, 5, 3, 9};
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(places[p].x, xs[p]) << p;
        EXPECT_EQ(places[p].digit, digits[p]) << p;
    }
    // At 100 minutes the two minute places show the first two characters, 1 and 0.
    const auto hundred = clockDigitPlaces(QStringLiteral("100:00:00"));
    EXPECT_EQ(hundred[0].digit, 1);
    EXPECT_EQ(hundred[1].digit, 0);
    // A character that is not a digit leaves its place alone.
    const auto odd = clockDigitPlaces(QStringLiteral("00:-5:0"));
    // The dash maps to -1, and the one-character last field leaves place 5 at -1 as well.
    EXPECT_EQ(odd[2].digit, -1);
    EXPECT_EQ(odd[3].digit, 5);
    EXPECT_EQ(odd[5].digit, -1);
}
