/*
 * Implements the local-file store by passing each operation, unchanged, to a free function on the
 * database it holds. It also chooses between that store and the server's store from the
 * leaderboard configuration.
 */
#include "scores/score_backend.h"

#include "scores/leaderboard_config.h"
#include "scores/server_score_store.h"

FileScoreStore::FileScoreStore(const QString &path)
    : m_db(path.isEmpty() ? openScoreDatabase() : openScoreDatabase(path))
{
}

int FileScoreStore::countAtLeast(int gameType, std::int32_t score)
{
    return countScoresAtLeast(m_db, gameType, score);
}

void FileScoreStore::add(int gameType, const QString &name, const QString &time, std::int32_t score)
{
    addScore(m_db, gameType, name, time, score);
}

QList<ScoreEntry> FileScoreStore::readTop(int gameType)
{
    return readTopScores(m_db, gameType);
}

void FileScoreStore::clearMarks(int gameType)
{
    resetNewMarks(m_db, gameType);
}

void FileScoreStore::clearList(int gameType)
{
    clearScoreTable(m_db, gameType);
}

std::unique_ptr<ScoreStore> openChosenScoreStore(const LeaderboardConfig &config,
                                                 const QString &localPath)
{
    // Only a shared configuration reaches the server. Otherwise localPath goes to the file store,
    // so an empty localPath still means the program's own list.
    if (!config.isShared())
        return std::make_unique<FileScoreStore>(localPath);
    return std::make_unique<ServerScoreStore>(config);
}
