/*
 * Sits between the games and the progress store. startGame only remembers the game's settings;
 * gameId makes the store's row on the first answer or at the end, and each answer then goes to the
 * store. Practice answers the store did not keep are held in memory, and practiceHistory appends
 * them after the store's own history.
 */
#include "progress/progress_recorder.h"

#include "progress/progress_rules.h"

ProgressRecorder::ProgressRecorder(ProgressStore *store) : m_store(store) {}

ProgressRecorder::~ProgressRecorder()
{
    // Score 0, not finished; nothing happens when no game is running.
    endGame(0, false);
}

void ProgressRecorder::startGame(const ProgressGameStart &start)
{
    m_start = start;
    m_running = true;
    m_game = 0;
}

// m_game stays 0 when there is no store or it could not add the row, so every later call asks the
// store again.
std::int64_t ProgressRecorder::gameId()
{
    if (m_game == 0 && m_store != nullptr)
        m_game = m_store->startGame(m_start);
    return m_game;
}

void ProgressRecorder::answer(int asked, int answered, bool right, double seconds)
{
    if (!m_running)
        return;
    const std::int64_t game = gameId();
    if (m_store != nullptr)
        m_store->recordAnswer(game, asked, answered, right, seconds);
    // Not kept when there is no store, no row, or the store reports it is not recording.
    const bool kept = game != 0 && m_store != nullptr && m_store->isRecording();
    if (!kept && m_start.gameType == kProgressPractice)
        m_unrecordedPractice[m_start.map][m_start.capitals ? 1 : 0].push_back(
            {asked, right, QDateTime::currentMSecsSinceEpoch()});
}

void ProgressRecorder::endGame(std::int32_t score, bool finished)
{
    if (!m_running)
        return;
    m_running = false;
    const std::int64_t game = gameId();
    if (m_store != nullptr)
        m_store->endGame(game, score, finished);
}

std::vector<PastAnswer> ProgressRecorder::practiceHistory(const QString &map, bool capitals) const
{
    std::vector<PastAnswer> history;
    if (m_store != nullptr)
        history = pastAnswers(m_store->readAnswers(map, capitals));
    if (const auto found = m_unrecordedPractice.find(map); found != m_unrecordedPractice.end()) {
        const std::vector<PastAnswer> &unrecorded = found->second[capitals ? 1 : 0];
        history.insert(history.end(), unrecorded.begin(), unrecorded.end());
    }
    return history;
}
