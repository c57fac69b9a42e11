/*
 * Prepares the shared game state for a map and derives its per-item tables from it. useMap sizes
 * every table to the item count plus one end slot, then calls fillCatalogue, which copies names,
 * capitals, label points and the capital-button order from the map. itemName reads a name straight
 * from the map for any index. Province colours come in two layers: drawProvinceColors draws random
 * base colours, and computeShadeColors scales them by state.brightness, so it must run again
 * whenever the brightness changes.
 */
#include "game/game_state.h"

#include "platform/error.h"
#include "platform/numeric.h"
#include "platform/random_source.h"

#include <QCoreApplication>
#include <algorithm>

void useMap(GameState &state, const GameMap &map)
{
    state.map = &map;
    // The extra slot holds the end marker: with 3 items, turnOrder becomes 0, 1, 2, 3, and the
    // last of these equals pastLastTurn.
    const std::size_t slots = static_cast<std::size_t>(map.itemCount()) + 1;
    state.turnOrder.resize(slots);
    for (std::size_t i = 0; i < slots; ++i)
        state.turnOrder[i] = static_cast<int16_t>(i);
    state.provinceState.assign(slots, false);
    state.baseColors.resize(slots);
    state.shadeColors.resize(slots);
    fillCatalogue(state);
}

void fillCatalogue(GameState &state)
{
    const int count = itemCount(state);
    const std::size_t slots = static_cast<std::size_t>(count) + 1;
    // Every table is reset before the map check. With no map, itemCount is 0, so each table keeps
    // one empty slot. With a map, the loop stops before slot count, which stays empty.
    state.provinceNames.assign(slots, QString());
    state.capitalNames.assign(slots, QString());
    state.labelPoints.assign(slots, QPoint());
    state.buttonProvince.assign(slots, 0);
    if (state.map == nullptr)
        return;
    const std::vector<int> buttons = state.map->capitalButtonOrder();
    for (int i = 0; i < count; ++i) {
        const MapItem &item = state.map->items[static_cast<std::size_t>(i)];
        state.provinceNames[i] = item.name.shown();
        state.capitalNames[i] = item.capital ? item.capital->shown() : QString();
        state.labelPoints[i] = item.labelPoint;
        state.buttonProvince[i] = static_cast<int16_t>(buttons[static_cast<std::size_t>(i)]);
    }
}

QString itemName(const GameMap &map, int item, bool capitals, CapitalNaming naming)
{
    if (item < 0 || item >= map.itemCount())
        return QString();
    const MapItem &it = map.items[static_cast<std::size_t>(item)];
    if (!capitals || !it.capital)
        return it.name.shown();
    if (naming == CapitalNaming::Alone)
        return it.capital->shown();
    return QStringLiteral("%1 (%2)").arg(it.capital->shown(), it.name.shown());
}

ColorRef drawBaseColor(RandomSource &random)
{
    int channel[3];
    for (int &c : channel)
        c = static_cast<int>(roundHalfEven(random.uniform() * 45.0 + 120.0));
    return packColor(channel[0], channel[1], channel[2]);
}

namespace
{
int shadeChannel(int channel, double brightness)
{
    const double v = roundHalfEven(channel * brightness);
    // The negated test also catches NaN. Within range, the clamp limits the result: at brightness
    // 2.2, a channel of 165 gives 363 and ends as 255, while at 0.05 a channel of 120 gives 6.
    if (!(v >= -32768.0 && v <= 32767.0))
        raiseError(kErrOverflow, programName(), QStringLiteral("Overflow"));
    return std::clamp(static_cast<int>(v), 0, 255);
}
} // namespace

ColorRef shadeColor(ColorRef base, double brightness)
{
    return packColor(shadeChannel(redOf(base), brightness), shadeChannel(greenOf(base), brightness),
                     shadeChannel(blueOf(base), brightness));
}

void drawProvinceColors(GameState &state, RandomSource &random)
{
    for (int i = 0; i < itemCount(state); ++i)
        state.baseColors[i] = drawBaseColor(random);
    computeShadeColors(state);
}

void computeShadeColors(GameState &state)
{
    for (int i = 0; i < itemCount(state); ++i)
        state.shadeColors[i] = shadeColor(state.baseColors[i], state.brightness);
}

double clampBrightness(double value)
{
    return std::clamp(value, kMinBrightness, kMaxBrightness);
}
