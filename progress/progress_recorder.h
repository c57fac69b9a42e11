#pragma once

#include "game/answer_replay.h"
#include "progress/progress_store.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// What the games leave in the progress store. The board knows nothing of it: the menu starts a
// game here, passes on every answer the board judges, and ends the game with its score. A game's
// row is written with its first answer (or its end), so opening a board writes nothing.
//
// Practice takes its history from here too: every answer the store holds of that kind, then the
// Practice answers of this session the store could not keep (a file that cannot be used still
// lets Practice learn within the session).
class ProgressRecorder
{
public:
    // store: the program's progress store, or nullptr to record nothing.
    explicit ProgressRecorder(ProgressStore *store);
    ProgressRecorder(const ProgressRecorder &) = delete;
    ProgressRecorder &operator=(const ProgressRecorder &) = delete;
    // A game still running is recorded as abandoned.
    ~ProgressRecorder();

    ProgressStore *store() const { return m_store; }

    void startGame(const ProgressGameStart &start);
    // One judged answer of the running game: the item asked, the one answered, whether it was
    // right and the seconds from the question to the answer.
    void answer(int asked, int answered, bool right, double seconds);
    // The running game's end: the score the summary shows, and whether it was played to its end
    // (the answers given so far stay either way).
    void endGame(std::int32_t score, bool finished);

    // Practice's history of one kind (provinces, or capitals) on one map, oldest first.
    std::vector<PastAnswer> practiceHistory(const QString &map, bool capitals) const;

private:
    std::int64_t gameId();

    ProgressStore *m_store;
    bool m_running = false;
    ProgressGameStart m_start;
    std::int64_t m_game = 0;
    // Practice's answers the file could not take, this run: by map, provinces then capitals.
    std::map<QString, std::array<std::vector<PastAnswer>, 2>> m_unrecordedPractice;
};
