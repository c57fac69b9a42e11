#include "scores/score_summary.h"

#include "game/game_state.h"
#include "platform/numeric.h"

#include <QCoreApplication>
#include <cmath>

namespace
{
QString summaryText(const char *english)
{
    return QCoreApplication::translate("ScoreSummary", english);
}
} // namespace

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

    s.lines[0] =
        summaryText(QT_TRANSLATE_NOOP("ScoreSummary", "Your Time was %1")).arg(state.timeText);
    s.lines[1] = QCoreApplication::translate("ScoreSummary", "%n Provinces wrong = -%1 points",
                                             nullptr, wrong)
                     .arg(s.demerit);
    s.lines[2] = summaryText(QT_TRANSLATE_NOOP("ScoreSummary", "Time Bonus = %1 points"))
                     .arg(singleText(s.timeBonus, locale));
    s.lines[3] =
        summaryText(QT_TRANSLATE_NOOP("ScoreSummary", "Mega Bonus for All Provinces = %1 points"))
            .arg(s.megaBonus);

    if (s.finalScore < 0)
        s.finalScore = 0;
    if (state.gameAborted) {
        s.lines[4] = summaryText(QT_TRANSLATE_NOOP("ScoreSummary", "Your Score = Game Aborted"));
        s.finalScore = 0;
    } else {
        s.lines[4] = summaryText(QT_TRANSLATE_NOOP("ScoreSummary", "Your Score = %1 points"))
                         .arg(s.finalScore);
    }
    return s;
}
