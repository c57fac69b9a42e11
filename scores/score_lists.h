#pragma once

#include "atlas/game_map.h"
#include "scores/score_store.h"
#include "server/leaderboard_config.h"

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <optional>

// The high-score lists as one game's chain (clearing the marks, the name, storing, the list)
// or one high-score window uses them: the class's server when one is configured, else the
// local file. The network is expected to fail: when the server cannot be reached, refuses the
// login, lacks a table or right, or fails part-way, the operation is done on this user's local
// file instead, the player is told once (naming the server and the cause), and these lists stay
// local for the rest of their life. Nothing of it takes the program-wide error path; the local
// file's own faults still do, as they always have. A new ScoreLists tries the server again.
// Once fallen back, no local row but the kept score changes: the local marks stay as they are,
// and the lists read back mark only the score kept here.
class ScoreLists : public ScoreStore
{
public:
    // Shows a message to the player; the windows pass a message box, tests a recorder.
    using Teller = std::function<void(const QString &message)>;
    // Opens the store of a configuration: the server's when it names one, else the local file
    // at the path. The program's is openChosenScoreStore; tests pass stores that fail.
    using Opener = std::function<std::unique_ptr<ScoreStore>(const LeaderboardConfig &config,
                                                             const QString &localPath)>;

    // What a fallen-back score means for the player's message.
    enum class Use { Game, Viewing };

    // lists: which map's lists (the plain ones by default).
    ScoreLists(LeaderboardConfig config, QString localPath, Use use, Teller tell, Opener open = {},
               ScoreListSet lists = {});
    ~ScoreLists() override;
    ScoreLists(const ScoreLists &) = delete;
    ScoreLists &operator=(const ScoreLists &) = delete;

    // The server's lists are in use (configured, and not given up).
    bool isShared() const { return m_config.isShared() && !m_fellBack; }
    bool fellBack() const { return m_fellBack; }
    const QString &className() const { return m_config.className; }
    // Whether the erase buttons may clear the lists: the local file's always; the class's
    // server's when the server allows this login (a teacher of the class).
    bool mayErase() override;

    int countAtLeast(int gameType, std::int32_t score) override;
    void add(int gameType, const QString &name, const QString &time, std::int32_t score) override;
    QList<ScoreEntry> readTop(int gameType) override;
    void clearMarks(int gameType) override;
    void clearList(int gameType) override;
    // The server while it is in use, else the local file.
    QString place() const override;

    // Closes the file until the next operation, so that another copy of the program is never
    // kept waiting. The server's connection stays open for the life of these lists (a game's
    // chain or a window); one the server has closed meanwhile is opened again once, before the
    // next operation.
    void release();

    void tell(const QString &message) const;

private:
    template <class Operation> auto use(Operation operation);
    void fallBack(const QString &cause);
    ScoreStore &local();

    LeaderboardConfig m_config;
    QString m_localPath;
    ScoreListSet m_lists;
    Use m_use;
    Teller m_tell;
    Opener m_open;
    bool m_fellBack = false;
    // An operation is waiting for the server; the window's timers run meanwhile.
    bool m_busy = false;
    std::unique_ptr<ScoreStore> m_server;
    std::unique_ptr<ScoreStore> m_local;
    std::optional<ScoreEntry> m_keptLocally; // the score added to the local file after a fall
};

// A map's lists: the plain ones for the map whose map.json says "scoreTables": "plain" (the
// lists the game has always kept), else its own, named by its id.
ScoreListSet scoreListsOf(const GameMap &map);

// Where the lists are kept: the class's server when the configuration names a host, else the
// local file at localPath (an empty path: the program's own list). Opening the server connects
// and checks its tables.
std::unique_ptr<ScoreStore> openChosenScoreStore(const LeaderboardConfig &config,
                                                 const QString &localPath);

// The text the erase buttons show when the class's lists are shared and erasing is not allowed.
inline QString eraseRefusedText()
{
    return QCoreApplication::translate("Leaderboard",
                                       "The class's high-score lists can only be erased by its "
                                       "teacher.");
}
