#include "game/game_clock.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

float elapsedSince(double startSeconds, double nowSeconds)
{
    // The time source is monotonic; a reading before the start can only come from a clock that
    // was replaced, and counts as no time at all rather than a negative one.
    return static_cast<float>(std::max(0.0, nowSeconds - startSeconds));
}

QString clockText(float elapsedSeconds)
{
    const double elapsed = elapsedSeconds;
    const double minutes = std::floor(elapsed / 60.0);
    const double seconds = elapsed - 60.0 * minutes;
    const double wholeSeconds = std::floor(seconds);
    const double hundredths = std::floor((seconds - wholeSeconds) * 100.0);
    const auto field = [](double v) {
        return QString::number(static_cast<long long>(v)).rightJustified(2, QLatin1Char('0'));
    };
    return field(minutes) + QLatin1Char(':') + field(wholeSeconds) + QLatin1Char(':') +
           field(hundredths);
}

std::array<DigitPlace, 6> clockDigitPlaces(const QString &clockText)
{
    static constexpr std::array<std::array<int, 2>, 3> kPlaceX{{{5, 29}, {62, 85}, {119, 143}}};
    std::array<DigitPlace, 6> places;
    const QStringList fields = clockText.split(QLatin1Char(':'));
    for (int f = 0; f < 3; ++f) {
        const QString field = f < fields.size() ? fields[f] : QString();
        for (int c = 0; c < 2; ++c) {
            DigitPlace &place = places[f * 2 + c];
            place.x = kPlaceX[f][c];
            if (c < field.size() && field[c].isDigit() && field[c].unicode() < 128)
                place.digit = field[c].digitValue();
        }
    }
    return places;
}
