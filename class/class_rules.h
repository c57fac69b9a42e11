#pragma once

#include "class/class_server.h"
#include "progress/progress_rules.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// What the class view shows, worked out from the server's rows as plain data.

// The periods a teacher chooses from.
enum class ClassPeriod { ThisWeek, ThisMonth, All };

// The first moment of the period around now, in local time (the week starts on Monday); an
// invalid time for All.
QDateTime periodStart(ClassPeriod period, const QDateTime &now);

// The class's pupils by items: one row of records per pupil (one per item of the map), in the
// pupils' order.
struct ClassGrid {
    const GameMap *map = nullptr; // outlives the grid
    QStringList pupils;
    QList<std::vector<ItemRecord>> records;
};

// The number of items (columns) of a grid.
inline int gridItems(const ClassGrid &grid)
{
    return grid.map != nullptr ? grid.map->itemCount() : 0;
}

// The grid of the listed pupils and the pupils the rows name (appended in the rows' order);
// rows naming an item outside the map are left out.
ClassGrid classGrid(const GameMap &map, const QStringList &pupils,
                    const QList<PupilItemRecord> &rows);

// The share of the grid's pupils (0..1) who know each item (its mastery step is the top one);
// 0 for a class without pupils.
std::vector<double> knownShares(const ClassGrid &grid);

// The class map's colour step of a share, on the Progress window's scale: 0 nobody, then 1, 2
// and 3 for under a quarter, under a half, under three quarters, and 4 for three quarters or
// more.
int shareStep(double share);

// The legend's words for a share step.
QString shareStepName(int step);

// One pupil's line: games played in the period, the latest game, the best finished score of
// each timed game (Pick Provinces, Find All, Pick Names; -1 for none) and their chart points.
struct PupilLine {
    QString login;
    int games = 0;
    QDateTime lastPlayed;
    std::array<std::int32_t, 3> best{-1, -1, -1};
    std::array<QList<ScorePoint>, 3> history;
};
QList<PupilLine> pupilLines(const QStringList &pupils, const QList<ClassGame> &games);

// The three timed game types in the order of PupilLine::best.
inline constexpr int kTimedGames[3] = {kProgressPickProvinces, kProgressFindAll,
                                       kProgressPickNames};

// The short column heading of an item: its key in the map (a postal abbreviation).
QString itemAbbreviation(const GameMap &map, int item);

// "asked Nunavut, clicked Northwest Territories: 14 times by 9 pupils"
QString confusionText(const GameMap &map, const Confusion &confusion, bool capitals);

// The grid as CSV (UTF-8, a header, one row per pupil and item, comma separated, RFC 4180
// quoting), each row ending with the map's id. A value a spreadsheet would read as a formula is
// prefixed with an apostrophe.
QByteArray classCsv(const ClassGrid &grid, bool capitals);
