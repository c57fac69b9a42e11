#include "scores/score_summary.h"

#include "game/game_modes.h"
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

QString summaryCount(const char *english, int count)
{
    return QCoreApplication::translate("ScoreSummary", english, nullptr, count);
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
    s.megaBonus = static_cast<int16_t>(state.rightCount == itemCount(state) ? kMegaBonus : 0);
    // Each map's seconds, scaled to its number of items; the game's minute by default.
    const double bonusSeconds =
        state.map != nullptr ? state.map->bonusSeconds : kDefaultBonusSeconds;
    s.timeBonus = static_cast<float>((bonusSeconds - static_cast<double>(state.elapsedSeconds)) *
                                     kPointsPerSecond);
    if (s.timeBonus < 0.0f)
        s.timeBonus = 0.0f;
    const int wrong = itemCount(state) - state.rightCount;
    s.demerit = static_cast<int16_t>(wrong * kDemeritPerProvince);
    s.finalScore =
        static_cast<int32_t>(roundHalfEven(static_cast<double>(s.timeBonus) - s.demerit));
    // A game that asks its misses again until all are found earns no mega bonus.
    if (const GameMode *mode = gameMode(state.gameType); mode == nullptr || !mode->askedUntilFound)
        s.finalScore += s.megaBonus;

    s.lines[0] =
        summaryText(QT_TRANSLATE_NOOP("ScoreSummary", "Your Time was %1")).arg(state.timeText);
    // The demerit's points take their own plural: no province wrong is "0 point" in French.
    s.lines[1] =
        countOr(state.map, MapCount::ItemsWrong, wrong,
                summaryCount(QT_TRANSLATE_N_NOOP("ScoreSummary", "%n Provinces wrong"), wrong)) +
        QStringLiteral(" = ") +
        summaryCount(QT_TRANSLATE_N_NOOP("ScoreSummary", "-%n points"), s.demerit);
    // A decimal count: its whole part chooses the form (French: 1,5 point, 2,5 points).
    s.lines[2] = summaryCount(QT_TRANSLATE_N_NOOP("ScoreSummary", "Time Bonus = %1 points"),
                              static_cast<int>(std::floor(s.timeBonus)))
                     .arg(singleText(s.timeBonus, locale));
    s.lines[3] =
        countOr(state.map, MapCount::MegaBonus, s.megaBonus,
                summaryCount(
                    QT_TRANSLATE_N_NOOP("ScoreSummary", "Mega Bonus for All Provinces = %n points"),
                    s.megaBonus));

    if (s.finalScore < 0)
        s.finalScore = 0;
    if (state.gameAborted) {
        s.lines[4] = summaryText(QT_TRANSLATE_NOOP("ScoreSummary", "Your Score = Game Aborted"));
        s.finalScore = 0;
    } else {
        s.lines[4] = summaryCount(QT_TRANSLATE_N_NOOP("ScoreSummary", "Your Score = %n points"),
                                  s.finalScore);
    }
    return s;
}
