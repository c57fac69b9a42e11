/*
 * Picks the review's game from the stored progress and collects that game's own answers into the
 * form the review reads.
 */
#include "mistakes/last_game.h"

// Walks backwards so the newest matching game is found first; only the three listed game types
// count. An empty or unmatched list gives nullopt.
std::optional<ProgressGame> lastTimedGame(const QList<ProgressGame> &games)
{
    // Games are read oldest first.
    for (auto game = games.rbegin(); game != games.rend(); ++game)
        if (game->gameType == kProgressPickProvinces || game->gameType == kProgressFindAll ||
            game->gameType == kProgressPickNames)
            return *game;
    return std::nullopt;
}

// The answers keep the order they have in the list; answers tied to other game ids are dropped.
PlayedGame playedGame(const ProgressGame &game, const QList<ProgressAnswer> &answers)
{
    PlayedGame played;
    played.gameType = game.gameType;
    played.capitals = game.capitals;
    played.abandoned = !game.finished;
    for (const ProgressAnswer &answer : answers)
        if (answer.gameId == game.id)
            played.answers.push_back({answer.asked, answer.answered, answer.right, answer.seconds});
    return played;
}
