#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>

struct GameState;

// The score of the game the state describes, with the five lines the summary shows.
struct ScoreSummary {
    int32_t finalScore = 0;
    int16_t megaBonus = 0;
    float timeBonus = 0.0f;
    int16_t demerit = 0;
    std::array<QString, 5> lines; // time, demerit, time bonus, mega bonus, score
};

inline constexpr int kPointsPerSecond = 10;
inline constexpr int kDemeritPerProvince = 100;
inline constexpr int kMegaBonus = 500;

// Works out the score from rightCount, elapsedSeconds, timeText, gameType and gameAborted,
// with the map's bonus seconds and texts.
// The time bonus is written with the locale's decimal separator.
ScoreSummary scoreGame(const GameState &state, const QLocale &locale = QLocale());

// A single-precision number as the summary writes it: the shortest form of at most seven
// significant digits, no exponent, no trailing zeros.
QString singleText(float value, const QLocale &locale = QLocale());
