/*
 * Checks the game-state helpers on the Canada test map: fillCatalogue's names, label points and
 * capital-mode button order, itemName's lookups, the random base colours and their shading, and
 * the game-mode table. Each test builds its own state from canadaState() or reads canadaMap(), so
 * no test depends on another. Colour tests feed FixedRandom a fixed list of draws so every channel
 * can be worked out by hand. Shading cases are rows of a parameter table, one per rounding or
 * limit case.
 */
#include "game/game_modes.h"
#include "game/game_state.h"
#include "platform/error.h"
#include "platform/random_source.h"
#include "support/test_maps.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

TEST(Catalogue, TextsAndOrderAsTheGameNamesThem)
{
    GameState s = canadaState();
    // fillCatalogue must run before the name, capital and label fields are read; the test does not
    // rely on canadaState() to hold them.
    fillCatalogue(s);
    EXPECT_EQ(s.provinceNames[10], QStringLiteral("Qu\u00e9bec"));
    EXPECT_EQ(s.capitalNames[10], QStringLiteral("Qu\u00e9bec City"));
    EXPECT_EQ(s.capitalNames[2], QStringLiteral("Winnepeg"));
    EXPECT_EQ(s.capitalNames[7], QStringLiteral("Iqualuit"));
    EXPECT_EQ(s.capitalNames[4], QStringLiteral("St. John's"));
    // Index 13 is one past the thirteen buttons in the expected order below, and both name lists
    // hold an empty string there.
    EXPECT_EQ(s.provinceNames[13], QString());
    EXPECT_EQ(s.capitalNames[13], QString());
    EXPECT_EQ(s.labelPoints[9].x(), 534);
    EXPECT_EQ(s.labelPoints[9].y(), 323);

    // The buttons in capital mode run alphabetically by capital name.
    const std::vector<int16_t> expected{9, 0, 3, 6, 7, 10, 11, 4, 8, 1, 12, 2, 5};
    // buttonProvince[k] is the province shown on button k, so this walks every button against the
    // hand-sorted list.
    for (int k = 0; k < canadaItems(); ++k)
        EXPECT_EQ(s.buttonProvince[k], expected[k]) << k;
    // A second check that does not depend on the list: each neighbouring pair must compare
    // strictly in order under the locale, so two buttons with the same name would also fail.
    for (int k = 1; k < canadaItems(); ++k)
        EXPECT_LT(QString::localeAwareCompare(s.capitalNames[s.buttonProvince[k - 1]],
                                              s.capitalNames[s.buttonProvince[k]]),
                  0)
            << k;
}

TEST(Catalogue, ItemNamesComeFromTheProvinceTable)
{
    // Each row gives the item, whether capitals are played, the naming rule and the expected text.
    const struct {
        int item;
        bool capitals;
        CapitalNaming naming;
        QString name;
    } cases[] = {
        {0, false, CapitalNaming::Alone, QStringLiteral("Alberta")},
        {0, false, CapitalNaming::WithProvince, QStringLiteral("Alberta")},
        {0, true, CapitalNaming::Alone, QStringLiteral("Edmonton")},
        {10, true, CapitalNaming::WithProvince, QStringLiteral("Qu\u00e9bec City (Qu\u00e9bec)")},
        {canadaItems(), false, CapitalNaming::Alone, QString()},
        {canadaItems(), true, CapitalNaming::WithProvince, QString()},
        {-1, true, CapitalNaming::Alone, QString()},
    };
    // An item equal to canadaItems() is one past the end and, like -1, must give an empty name;
    // the item and flag are printed because several rows expect the same text.
    for (const auto &c : cases)
        EXPECT_EQ(itemName(canadaMap(), c.item, c.capitals, c.naming), c.name)
            << c.item << ' ' << c.capitals;
}

TEST(Colours, BaseChannelsDrawnRedGreenBlueAndRoundedToEven)
{
    // 0.5 * 45 + 120 = 142.5 goes to 142; 0.9 * 45 + 120 = 160.5 goes to 160.
    FixedRandom random({0.0, 0.5, 0.9});
    // Each draw x becomes 120 + 45x, so channels range from 120 to 165; red is the first draw: 0.0
    // gives 120.
    const ColorRef c = drawBaseColor(random);
    EXPECT_EQ(redOf(c), 120);
    EXPECT_EQ(greenOf(c), 142);
    EXPECT_EQ(blueOf(c), 160);
    // A draw just under one gives 120 + 45 * 0.99999999 = 164.99999955, which rounds to 165, the
    // top of the range.
    FixedRandom top({0.99999999});
    const ColorRef high = drawBaseColor(top);
    EXPECT_EQ(redOf(high), 165);
    EXPECT_EQ(blueOf(high), 165);
}

// One row of the shading table: the brightness applied to a grey, its channel value, and the value
// every channel must become.
struct ShadeCase {
    double brightness;
    int channel;
    int expected;
};

class ShadeRule : public ::testing::TestWithParam<ShadeCase>
{
};

TEST_P(ShadeRule, ScalesRoundsToEvenAndLimits)
{
    const ShadeCase c = GetParam();
    // Equal channels let one expected number check red, green and blue at once.
    const ColorRef shade = shadeColor(packColor(c.channel, c.channel, c.channel), c.brightness);
    EXPECT_EQ(redOf(shade), c.expected);
    EXPECT_EQ(greenOf(shade), c.expected);
    EXPECT_EQ(blueOf(shade), c.expected);
    // Nothing may spill into the byte above the three channels, so a result past 255 must be held
    // at 255.
    EXPECT_EQ(shade >> 24, 0u);
}

// 2.0 * 127 = 254 passes, while 2.0 * 128 = 256 is held at 255; kMaxBrightness saturates both 120
// and 165.
INSTANTIATE_TEST_SUITE_P(
    Table, ShadeRule,
    ::testing::Values(ShadeCase{1.0, 120, 120}, ShadeCase{1.0, 165, 165}, ShadeCase{2.0, 127, 254},
                      ShadeCase{2.0, 128, 255},
                      // 0.95^10 = 0.598737...: 150 -> 89.81 -> 90, 125 -> 74.84 -> 75
                      ShadeCase{std::pow(0.95, 10), 150, 90},
                      ShadeCase{std::pow(0.95, 10), 125, 75},
                      ShadeCase{0.5, 125, 62}, // 62.5 goes to the even 62
                      ShadeCase{0.5, 127, 64}, // 63.5 goes to the even 64
                      ShadeCase{kMinBrightness, 120, 6}, ShadeCase{kMaxBrightness, 120, 255},
                      ShadeCase{kMaxBrightness, 165, 255}));

// 200 * 165 = 33000 is past 32767, the largest signed 16-bit value, so shadeColor must throw
// MapError with kErrOverflow rather than clamp.
TEST(Colours, ABrightnessBeyondSixteenBitsIsAnOverflow)
{
    try {
        shadeColor(packColor(165, 120, 120), 200.0);
        FAIL() << "no error";
    } catch (const MapError &e) {
        EXPECT_EQ(e.number, kErrOverflow);
    }
    // The game's own limits keep 165 * kMaxBrightness below that bound and the brightness above
    // zero, so no allowed setting reaches the overflow.
    EXPECT_LT(165 * kMaxBrightness, 32767.0);
    EXPECT_GT(kMinBrightness, 0.0);
}

TEST(Colours, SetUpDrawsThirteenColoursInOrder)
{
    GameState s = canadaState();
    // Draws are taken three per province, in red, green, blue order, so province 0 uses 0.0, 0.2
    // and 0.4. Province 1's red is 120 + 45 * 0.6 = 147.
    FixedRandom random({0.0, 0.2, 0.4, 0.6, 0.8});
    // At brightness 1.0 shading leaves every channel as drawn, so each shade must equal its base
    // colour.
    s.brightness = 1.0;
    drawProvinceColors(s, random);
    // The fourth draw (0.6) is province 1's red: 147.
    EXPECT_EQ(redOf(s.baseColors[1]), 147);
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_EQ(s.shadeColors[i], s.baseColors[i]);
    // Slot 13, past the thirteen provinces, is left at zero.
    EXPECT_EQ(s.baseColors[13], 0u);
}

// The modes' table: one row per mode, found by its id, and every mode answered one way.
TEST(GameModes, EachModeIsOneRowAnsweredOnTheMapOrByName)
{
    // ids catches two rows with one id; tables catches two modes sharing one score table.
    std::set<int> ids;
    std::set<std::string> tables;
    for (const GameMode &mode : kGameModes) {
        EXPECT_TRUE(ids.insert(mode.id).second) << mode.name;
        // gameMode must return the row itself, found by id, not a copy.
        EXPECT_EQ(gameMode(mode.id), &mode);
        // Exactly one of the two answering styles holds for each mode.
        EXPECT_NE(answeredOnMap(mode.id), answeredByName(mode.id)) << mode.name;
        // A mode with lists has its own table in the high-score file; Practice neither.
        EXPECT_EQ(mode.hasHighScores, mode.scoreTable != nullptr) << mode.name;
        if (mode.scoreTable != nullptr) {
            EXPECT_TRUE(tables.insert(mode.scoreTable).second) << mode.name;
        }
        EXPECT_FALSE(mode.practice && mode.timed) << mode.name;
    }
    // kNoGame, the id after kPractice, and -1 are all outside the table: they give nullptr and
    // neither answering style.
    for (const int none : {int(kNoGame), int(kPractice) + 1, -1}) {
        EXPECT_EQ(gameMode(none), nullptr) << none;
        EXPECT_FALSE(answeredOnMap(none) || answeredByName(none)) << none;
    }
}
