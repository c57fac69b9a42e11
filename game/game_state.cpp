#include "game/game_state.h"

#include "platform/error.h"
#include "platform/numeric.h"
#include "platform/random_source.h"

#include <algorithm>

const std::array<const char *, kSlots> kProvinceNames{"Alberta",      "British Columbia",
                                                      "Manitoba",     "New Brunswick",
                                                      "Newfoundland", "Northwest Territories",
                                                      "Nova Scotia",  "Nunavut",
                                                      "Ontario",      "Prince Edward Island",
                                                      "Québec",       "Saskatchewan",
                                                      "Yukon",        ""};

const std::array<const char *, kSlots> kCapitalNames{
    "Edmonton", "Victoria", "Winnepeg",      "Fredericton", "St. John's", "Yellowknife", "Halifax",
    "Iqualuit", "Toronto",  "Charlottetown", "Québec City", "Regina",     "Whitehorse",  ""};

const std::array<LabelPoint, kSlots> kLabelPoints{{{164, 357},
                                                   {75, 383},
                                                   {277, 391},
                                                   {515, 344},
                                                   {586, 258},
                                                   {167, 244},
                                                   {543, 340},
                                                   {394, 182},
                                                   {436, 417},
                                                   {534, 323},
                                                   {472, 372},
                                                   {233, 385},
                                                   {61, 230},
                                                   {0, 0}}};

const std::array<int16_t, kSlots> kButtonProvince{9, 0, 3, 6, 7, 10, 11, 4, 8, 1, 12, 2, 5, 0};

void fillCatalogue(GameState &state)
{
    for (int i = 0; i < kSlots; ++i) {
        state.provinceNames[i] = QString::fromUtf8(kProvinceNames[i]);
        state.capitalNames[i] = QString::fromUtf8(kCapitalNames[i]);
        state.labelPoints[i] = kLabelPoints[i];
    }
    state.buttonProvince = kButtonProvince;
}

QString shownName(const GameState &state, int index)
{
    return state.optPlayCapitals ? state.capitalNames.at(index) : state.provinceNames.at(index);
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
    for (int i = 0; i < kProvinceCount; ++i)
        state.baseColors[i] = drawBaseColor(random);
    computeShadeColors(state);
}

void computeShadeColors(GameState &state)
{
    for (int i = 0; i < kProvinceCount; ++i)
        state.shadeColors[i] = shadeColor(state.baseColors[i], state.brightness);
}

double clampBrightness(double value)
{
    return std::clamp(value, kMinBrightness, kMaxBrightness);
}
