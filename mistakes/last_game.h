#pragma once

#include "mistakes/game_review.h"
#include "progress/progress_store.h"

#include <QList>
#include <optional>

// The Progress window's "Last game": the last timed game the progress file holds (Practice is
// no timed game), and its answers as the review reads them.
std::optional<ProgressGame> lastTimedGame(const QList<ProgressGame> &games);

// The game with its own answers, picked out of the answers of its mode (provinces or
// capitals). A game the program never ended counts as abandoned.
PlayedGame playedGame(const ProgressGame &game, const QList<ProgressAnswer> &answers);
