#pragma once

#include "game/practice_rules.h"

#include <QString>
#include <QStringList>

struct GameState;

// What the Practice summary says: what was practised and what is now better known.
struct PracticeReport {
    QString heading;
    QString practised;    // how many items, questions and misses
    QString betterKnown;  // "Now better known: ..." with the names
    QString stillToLearn; // the items missed in this session, or praise when none was
};

// From the session's own estimate, before and after its answers. Names are the ones shown in play
// (capitals in capital mode).
PracticeReport practiceReport(const GameState &state, const PracticeSession &session);
