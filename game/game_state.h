#pragma once

#include "game/provinces.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

class RandomSource;

inline constexpr int kSlots = kProvinceCount + 1;    // per-province tables; the last is never one
inline constexpr int kPastLastTurn = kProvinceCount; // in turnOrder and targetIndex
inline constexpr int16_t kNoHover = 99;

// Brightness bounds: above 0, so darkening can always be undone, and low enough that a base
// channel (at most 165) times the brightness can never overflow a 16-bit shade channel. Past
// 255 / 120 every channel is white already, so a higher bound would only add dead presses.
inline constexpr double kMinBrightness = 0.05;
inline constexpr double kMaxBrightness = 2.2;

// Practice is played on the board like Pick Provinces, without clock, score or high-score list.
enum GameType : int16_t {
    kNoGame = 0,
    kPickProvinces = 1,
    kFindAll = 2,
    kPickNames = 3,
    kPractice = 4
};

// A colour value: red in the low byte, then green, then blue, top byte zero.
using ColorRef = uint32_t;
inline constexpr ColorRef kWhite = 0xFFFFFF;
inline constexpr ColorRef kBoardBlue = 0xBE554B; // red 75, green 85, blue 190

constexpr ColorRef packColor(int red, int green, int blue)
{
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}
constexpr int redOf(ColorRef c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(ColorRef c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(ColorRef c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
// The colour as Qt draws it.
inline QColor toQColor(ColorRef c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// The variables every window shares, read and written directly. main() owns one; tests make
// fresh ones. Initial values are those at program start.
struct GameState {
    int16_t gameType = kNoGame;
    bool gameAborted = false;
    std::array<int16_t, kSlots> turnOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    int16_t turnPos = 0;
    int16_t targetIndex = 0;
    int16_t provincesLeft = 0;
    std::array<bool, kSlots> provinceState{};
    int16_t rightCount = 0;
    int16_t hoverIndex = kNoHover;
    float elapsedSeconds = 0.0f;
    QString timeText;
    int32_t finalScore = 0;
    QString playerName;
    int16_t highScoresViewOnly = 0;
    bool namesMapShown = false;
    bool optLeaveShapes = true;
    bool optLeaveNames = true;
    bool optPlayCapitals = false;
    double brightness = 1.0;
    std::array<ColorRef, kSlots> baseColors{};
    std::array<ColorRef, kSlots> shadeColors{};

    // The catalogue, filled by the board's set-up (fillCatalogue).
    std::array<QString, kSlots> provinceNames;
    std::array<QString, kSlots> capitalNames;
    std::array<LabelPoint, kSlots> labelPoints{};
    std::array<int16_t, kSlots> buttonProvince{};

    // Counters and flags that only the high-score window uses.
    int16_t newEntryRow = 18;
    int16_t blinkPhase = 0;
    int16_t fadeOut = -1;
    int16_t fadeStep = 0;
    int32_t fadeRed = 0;
    int32_t fadeGreen = 0;
    int32_t fadeBlue = 0;
};

// A catalogue text in the program's language (the English text itself in English).
QString catalogueText(const char *english);

// Fills the names and capitals in the program's language, the label points and the capital-mode
// button order from the province table (provinces.h); the last slot stays empty.
void fillCatalogue(GameState &state);

// How a capital is named where the province is not in sight: alone, or with its province.
enum class CapitalNaming { Alone, WithProvince };

// An item's name in the program's language, read from the province table: the province's name,
// or in capital mode its capital (followed by the province in brackets when asked); empty for an
// index past the last province.
QString itemName(int item, bool capitals, CapitalNaming naming = CapitalNaming::Alone);

// One random base colour: three draws (red, green, blue), each U * 45 + 120 rounded to even.
ColorRef drawBaseColor(RandomSource &random);

// Each channel times the brightness, rounded to even, limited to 255. A channel that would not
// fit 16 bits raises overflow (6); a brightness within the bounds never gets there.
ColorRef shadeColor(ColorRef base, double brightness);

// Draws baseColors 0..12 and computes shadeColors from them.
void drawProvinceColors(GameState &state, RandomSource &random);
void computeShadeColors(GameState &state);

// A stored brightness limited to the bounds.
double clampBrightness(double value);
