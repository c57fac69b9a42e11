#pragma once

#include "atlas/game_map.h"
#include "game/answer_replay.h"
#include "progress/progress_store.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

// What the Progress window shows, worked out from the progress store's lists as plain data.

inline constexpr int kMasterySteps = 5; // 0 unknown ... 4 known

// One item's record in one mode.
struct ItemRecord {
    int asked = 0;
    int right = 0;
    int rightInARow = 0;          // right answers since the last miss
    QDateTime lastSeen;           // the latest answer's time; invalid when never asked
    double typicalSeconds = -1.0; // median time of its right answers; -1 when it has none
};

// The answers as the replay and Practice take them, in the same order: when is the answer's time
// in milliseconds since the epoch.
std::vector<PastAnswer> pastAnswers(const QList<ProgressAnswer> &answers);

// The records of a map's count items from one mode's answers, oldest first (readAnswers).
// Answers naming an item outside 0..count-1 are left out.
std::vector<ItemRecord> itemRecords(const QList<ProgressAnswer> &answers, int count);

// How well an item is known: 0 never asked; 1 asked, the latest answer wrong; then 2, 3 and 4
// for one, two, three or more right answers since the last miss. The same answers give Practice's
// estimate (game/practice_rules.h) its standing: 0 an item it has never seen, 1 one whose
// half-life its latest miss cut back near the first (to well under half of what it was), and every
// further step a right answer that lengthened the half-life, so a higher step is a longer
// half-life for answers given at the same times. The
// step leaves out only when those answers came, which Practice adds to know when an item is due.
int masteryStep(const ItemRecord &record);

// The map colour of a mastery step, from dark purple (unknown) through blue and green to yellow
// (known): samples of a perceptually uniform scale whose lightness rises with every step, so the
// steps stay apart for every kind of colour vision and in grey. Steps outside 0..4 are clamped.
QColor masteryColor(int step);

// The legend's words for a step.
QString masteryName(int step);

// The text of one item's record, a line each: its name, its mastery, how often it was asked and
// answered right, when it was last seen and its typical time, in the program's language.
QString recordText(const GameMap &map, int item, bool capitals, const ItemRecord &record);

// One point of a score chart.
struct ScorePoint {
    QDateTime when;
    std::int32_t score = 0;
};

// The finished games of one game type, oldest first, as chart points.
QList<ScorePoint> scoreHistory(const QList<ProgressGame> &games, int gameType);

// Where the chart draws a point: time runs left to right over [first, last], score bottom to
// top over [low, high] (one point, or equal values, sit in the middle).
struct ChartScale {
    QDateTime first;
    QDateTime last;
    std::int32_t low = 0;
    std::int32_t high = 0;
};
ChartScale chartScale(const QList<ScorePoint> &points);
QPointF chartPosition(const ChartScale &scale, const ScorePoint &point, const QRectF &area);
