#include "game/game_state.h"

#include "platform/error.h"
#include "platform/numeric.h"
#include "platform/random_source.h"

#include <QCoreApplication>
#include <algorithm>

// The English texts; the French ones come through the translation (context "Catalogue").
const std::array<const char *, kSlots> kProvinceNames{
    QT_TRANSLATE_NOOP("Catalogue", "Alberta"),
    QT_TRANSLATE_NOOP("Catalogue", "British Columbia"),
    QT_TRANSLATE_NOOP("Catalogue", "Manitoba"),
    QT_TRANSLATE_NOOP("Catalogue", "New Brunswick"),
    QT_TRANSLATE_NOOP("Catalogue", "Newfoundland"),
    QT_TRANSLATE_NOOP("Catalogue", "Northwest Territories"),
    QT_TRANSLATE_NOOP("Catalogue", "Nova Scotia"),
    QT_TRANSLATE_NOOP("Catalogue", "Nunavut"),
    QT_TRANSLATE_NOOP("Catalogue", "Ontario"),
    QT_TRANSLATE_NOOP("Catalogue", "Prince Edward Island"),
    QT_TRANSLATE_NOOP("Catalogue", "Québec"),
    QT_TRANSLATE_NOOP("Catalogue", "Saskatchewan"),
    QT_TRANSLATE_NOOP("Catalogue", "Yukon"),
    ""};

const std::array<const char *, kSlots> kCapitalNames{
    QT_TRANSLATE_NOOP("Catalogue", "Edmonton"),    QT_TRANSLATE_NOOP("Catalogue", "Victoria"),
    QT_TRANSLATE_NOOP("Catalogue", "Winnepeg"),    QT_TRANSLATE_NOOP("Catalogue", "Fredericton"),
    QT_TRANSLATE_NOOP("Catalogue", "St. John's"),  QT_TRANSLATE_NOOP("Catalogue", "Yellowknife"),
    QT_TRANSLATE_NOOP("Catalogue", "Halifax"),     QT_TRANSLATE_NOOP("Catalogue", "Iqualuit"),
    QT_TRANSLATE_NOOP("Catalogue", "Toronto"),     QT_TRANSLATE_NOOP("Catalogue", "Charlottetown"),
    QT_TRANSLATE_NOOP("Catalogue", "Québec City"), QT_TRANSLATE_NOOP("Catalogue", "Regina"),
    QT_TRANSLATE_NOOP("Catalogue", "Whitehorse"),  ""};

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

QString catalogueText(const char *english)
{
    return QCoreApplication::translate("Catalogue", english);
}

void fillCatalogue(GameState &state)
{
    for (int i = 0; i < kSlots; ++i) {
        state.provinceNames[i] = catalogueText(kProvinceNames[i]);
        state.capitalNames[i] = catalogueText(kCapitalNames[i]);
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
