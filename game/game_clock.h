#pragma once

#include <QString>
#include <array>

// The game clock's arithmetic. The start is kept in double precision: a single-precision reading
// of a clock that has run for days no longer holds hundredths. The elapsed time itself is single
// precision, as the score uses it.
float elapsedSince(double startSeconds, double nowSeconds);

// Minutes, seconds and hundredths, each at least two digits, joined by colons: 445.25 s gives
// "07:25:25"; minutes take a third digit from 100 on.
QString clockText(float elapsedSeconds);

// The six digit places of the face: their left edges and the digit each shows, or -1 where the
// place keeps what it showed.
inline constexpr int kDigitTop = 7;
struct DigitPlace {
    int x = 0;
    int digit = -1;
};
std::array<DigitPlace, 6> clockDigitPlaces(const QString &clockText);
