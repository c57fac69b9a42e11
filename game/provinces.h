#pragma once

#include <QtGlobal>
#include <array>
#include <cstdint>

// The provinces and territories, defined here once. The game, the generator (tools/artgen) and
// the tests read this table: a name, a capital or a point changed here changes everywhere. The
// French names come through the translation (context "Catalogue").

// A point on the map, in map pixels.
struct LabelPoint {
    int16_t x = 0;
    int16_t y = 0;
};

struct Province {
    const char *name;    // in English
    const char *capital; // in English
    LabelPoint star;     // the capital's star, and the label points of the map
    LabelPoint shapeBox; // the top-left corner of its shape's box on the map
    int capitalButton;   // its name button's place in capital mode (capitals alphabetical)
};

inline constexpr int kProvinceCount = 13;

// Alphabetical by name. The index is the province everywhere: in the outline and picture files
// (tools/artgen/mapdata/provinces.geojson), the progress file and the name buttons of
// province mode.
inline constexpr std::array<Province, kProvinceCount> kProvinces{{
    // clang-format off
    {QT_TRANSLATE_NOOP("Catalogue", "Alberta"),               QT_TRANSLATE_NOOP("Catalogue", "Edmonton"),      {164, 357}, {125, 277},  1},
    {QT_TRANSLATE_NOOP("Catalogue", "British Columbia"),      QT_TRANSLATE_NOOP("Catalogue", "Victoria"),      { 75, 383}, { 40, 239},  9},
    {QT_TRANSLATE_NOOP("Catalogue", "Manitoba"),              QT_TRANSLATE_NOOP("Catalogue", "Winnepeg"),      {277, 391}, {242, 280}, 11},
    {QT_TRANSLATE_NOOP("Catalogue", "New Brunswick"),         QT_TRANSLATE_NOOP("Catalogue", "Fredericton"),   {515, 344}, {497, 324},  2},
    {QT_TRANSLATE_NOOP("Catalogue", "Newfoundland"),          QT_TRANSLATE_NOOP("Catalogue", "St. John's"),    {586, 258}, {436, 211},  7},
    {QT_TRANSLATE_NOOP("Catalogue", "Northwest Territories"), QT_TRANSLATE_NOOP("Catalogue", "Yellowknife"),   {167, 244}, { 92,  71}, 12},
    {QT_TRANSLATE_NOOP("Catalogue", "Nova Scotia"),           QT_TRANSLATE_NOOP("Catalogue", "Halifax"),       {543, 340}, {534, 310},  3},
    {QT_TRANSLATE_NOOP("Catalogue", "Nunavut"),               QT_TRANSLATE_NOOP("Catalogue", "Iqualuit"),      {394, 182}, {156,   2},  4},
    {QT_TRANSLATE_NOOP("Catalogue", "Ontario"),               QT_TRANSLATE_NOOP("Catalogue", "Toronto"),       {436, 417}, {295, 309},  8},
    {QT_TRANSLATE_NOOP("Catalogue", "Prince Edward Island"),  QT_TRANSLATE_NOOP("Catalogue", "Charlottetown"), {534, 323}, {530, 325},  0},
    {QT_TRANSLATE_NOOP("Catalogue", "Québec"),                QT_TRANSLATE_NOOP("Catalogue", "Québec City"),   {472, 372}, {359, 209},  5},
    {QT_TRANSLATE_NOOP("Catalogue", "Saskatchewan"),          QT_TRANSLATE_NOOP("Catalogue", "Regina"),        {233, 385}, {189, 286},  6},
    {QT_TRANSLATE_NOOP("Catalogue", "Yukon"),                 QT_TRANSLATE_NOOP("Catalogue", "Whitehorse"),    { 61, 230}, { 33, 139}, 10},
    // clang-format on
}};

// The provinces in the order of their name buttons in capital mode.
constexpr std::array<int16_t, kProvinceCount> capitalButtonOrder()
{
    std::array<int16_t, kProvinceCount> order{};
    for (int i = 0; i < kProvinceCount; ++i)
        order[static_cast<std::size_t>(kProvinces[static_cast<std::size_t>(i)].capitalButton)] =
            static_cast<int16_t>(i);
    return order;
}

// Every button place is taken once.
static_assert(
    [] {
        std::array<bool, kProvinceCount> taken{};
        for (const Province &p : kProvinces) {
            if (p.capitalButton < 0 || p.capitalButton >= kProvinceCount ||
                taken[static_cast<std::size_t>(p.capitalButton)])
                return false;
            taken[static_cast<std::size_t>(p.capitalButton)] = true;
        }
        return true;
    }(),
    "each province needs its own capital-mode button place");
