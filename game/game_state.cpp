#include "game/game_state.h"

#include "platform/error.h"
#include "platform/numeric.h"
#include "platform/random_source.h"

#include <QCoreApplication>
#include <algorithm>

QString catalogueText(const char *english)
{
    return QCoreApplication::translate("Catalogue", english);
}

void fillCatalogue(GameState &state)
{
    constexpr std::array<int16_t, kProvinceCount> buttons = capitalButtonOrder();
    for (int i = 0; i < kProvinceCount; ++i) {
        const Province &province = kProvinces[static_cast<std::size_t>(i)];
        state.provinceNames[i] = catalogueText(province.name);
        state.capitalNames[i] = catalogueText(province.capital);
        state.labelPoints[i] = province.star;
        state.buttonProvince[i] = buttons[static_cast<std::size_t>(i)];
    }
    state.provinceNames[kProvinceCount] = QString();
    state.capitalNames[kProvinceCount] = QString();
    state.labelPoints[kProvinceCount] = LabelPoint{};
    state.buttonProvince[kProvinceCount] = 0;
}

QString itemName(int item, bool capitals, CapitalNaming naming)
{
    if (item < 0 || item >= kProvinceCount)
        return QString();
    const Province &province = kProvinces[static_cast<std::size_t>(item)];
    if (!capitals)
        return catalogueText(province.name);
    if (naming == CapitalNaming::Alone)
        return catalogueText(province.capital);
    return QStringLiteral("%1 (%2)").arg(catalogueText(province.capital),
                                         catalogueText(province.name));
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
