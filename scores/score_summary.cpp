#include "scores/score_summary.h"

#include "game/game_state.h"
#include "platform/numeric.h"

#include <cmath>

QString singleText(float value, const QLocale &locale)
{
    const double v = value;
    if (v == 0.0 || !std::isfinite(v))
        return QStringLiteral("0");
    // Seven significant digits: as many decimals as the integer part leaves over.
    const int integerDigits = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    const int decimals = std::max(0, 7 - integerDigits);
    QString text = QString::number(v, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text.replace(u'.', locale.decimalPoint());
}

ScoreSummary scoreGame(const GameState &state, const QLocale &locale)
{
    ScoreSummary s;
    s.megaBonus = static_cast<int16_t>(state.rightCount == kProvinceCount ? kMegaBonus : 0);
    s.timeBonus = static_cast<float>(
        (static_cast<double>(kBonusSeconds) - static_cast<double>(state.elapsedSeconds)) *
        kPointsPerSecond);
    if (s.timeBonus < 0.0f)
        s.timeBonus = 0.0f;
    const int wrong = kProvinceCount - state.rightCount;
    s.demerit = static_cast<int16_t>(wrong * kDemeritPerProvince);
    s.finalScore =
        static_cast<int32_t>(roundHalfEven(static_cast<double>(s.timeBonus) - s.demerit));
    if (state.gameType != kFindAll)
        s.finalScore += s.megaBonus;

    s.lines[0] = QStringLiteral("Your Time was ") + state.timeText;
    s.lines[1] = QStringLiteral("%1 Provinces wrong = -%2 points").arg(wrong).arg(s.demerit);
    s.lines[2] = QStringLiteral("Time Bonus = ") + singleText(s.timeBonus, locale) +
                 QStringLiteral(" points");
    s.lines[3] = QStringLiteral("Mega Bonus for All Provinces = %1 points").arg(s.megaBonus);

    if (s.finalScore < 0)
        s.finalScore = 0;
    if (state.gameAborted) {
        s.lines[4] = QStringLiteral("Your Score = Game Aborted");
        s.finalScore = 0;
    } else {
        s.lines[4] = QStringLiteral("Your Score = %1 points").arg(s.finalScore);
    }
    return s;
}
