#pragma once

#include "atlas/game_map.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

class RandomSource;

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
// fresh ones. Initial values are those at program start. The per-item tables have one slot per
// item of the map and one more, which is never an item (the end of turnOrder).
struct GameState {
    // The map played on, owned by main and handed down with the state (useMap).
    const GameMap *map = nullptr;
    int16_t gameType = kNoGame;
    bool gameAborted = false;
    std::vector<int16_t> turnOrder;
    int16_t turnPos = 0;
    int16_t targetIndex = 0;
    int16_t provincesLeft = 0;
    std::vector<bool> provinceState;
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
    std::vector<ColorRef> baseColors;
    std::vector<ColorRef> shadeColors;

    // The catalogue, filled by the board's set-up (fillCatalogue).
    std::vector<QString> provinceNames;
    std::vector<QString> capitalNames;
    std::vector<QPoint> labelPoints;
    std::vector<int16_t> buttonProvince;

    // Counters and flags that only the high-score window uses.
    int16_t newEntryRow = 18;
    int16_t blinkPhase = 0;
    int16_t fadeOut = -1;
    int16_t fadeStep = 0;
    int32_t fadeRed = 0;
    int32_t fadeGreen = 0;
    int32_t fadeBlue = 0;
};

// Plays on the map from now on: every per-item table sized by its items (plus the end slot),
// turnOrder in index order, the catalogue filled.
void useMap(GameState &state, const GameMap &map);

// The number of items of the state's map; also the end marker of turnOrder and targetIndex.
inline int itemCount(const GameState &state)
{
    return state.map != nullptr ? state.map->itemCount() : 0;
}
inline int pastLastTurn(const GameState &state)
{
    return itemCount(state);
}

// Fills the names and capitals in the program's language, the label points and the capital-mode
// button order from the map; the last slot stays empty.
void fillCatalogue(GameState &state);

// Whether play asks for capitals: where asked (the player's option, a reviewed game's kind) and
// the map's items have them. A map without capitals plays names whatever the option says.
inline bool playsCapitals(const GameMap &map, bool asked)
{
    return asked && map.hasCapitals;
}

// How a capital is named where the province is not in sight: alone, or with its province.
enum class CapitalNaming { Alone, WithProvince };

// An item's name in the program's language, read from the map: the item's name, or in capital
// mode its capital (followed by the item in brackets when asked); empty for an index past the
// last item.
QString itemName(const GameMap &map, int item, bool capitals,
                 CapitalNaming naming = CapitalNaming::Alone);

// One random base colour: three draws (red, green, blue), each U * 45 + 120 rounded to even.
ColorRef drawBaseColor(RandomSource &random);

// Each channel times the brightness, rounded to even, limited to 255. A channel that would not
// fit 16 bits raises overflow (6); a brightness within the bounds never gets there.
ColorRef shadeColor(ColorRef base, double brightness);

// Draws a base colour per item and computes shadeColors from them.
void drawProvinceColors(GameState &state, RandomSource &random);
void computeShadeColors(GameState &state);

// A stored brightness limited to the bounds.
double clampBrightness(double value);
