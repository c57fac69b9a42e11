#pragma once

#include "server/leaderboard_config.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <optional>

class QSqlError;

// What every game remembers for this user: progress.sqlite in the per-user data folder
// (userDataFolder()), one row per game played and one per answer given. The store has its own
// connection, never shared with the high-score store.
//
// Recording is a convenience, never a reason to stop a game: no operation throws. A file that
// cannot be used turns recording off for this run and leaves one message for the player
// (takeMessage): a damaged file is renamed aside with the date and started afresh, a file from
// a newer program (a higher schema version) is left untouched, a read-only file is left as it
// is. Reading from a store that is off gives empty lists.
//
// With a class server (shareWith), every game is also sent there at its end, in one call; a
// game that could not be sent stays marked unsent in the file and goes with the next game's end
// or the next start of the program (sendWaiting). The game's id, made here, lets the server
// store a game sent twice only once. The file stays the source of the player's own windows.

inline constexpr char kProgressFileName[] = "progress.sqlite";

// The schema version this program writes (PRAGMA user_version).
inline constexpr int kProgressSchemaVersion = 3;

// The game types as recorded; the first three match GameType.
inline constexpr int kProgressPickProvinces = 1;
inline constexpr int kProgressFindAll = 2;
inline constexpr int kProgressPickNames = 3;
inline constexpr int kProgressPractice = 4;

// A game as it starts.
struct ProgressGameStart {
    QString map; // the map's id (its folder's name)
    int gameType = kProgressPickProvinces;
    bool capitals = false;   // Play Capital Cities
    bool leaveShapes = true; // the options as they were at the start
    bool leaveNames = true;
    QDateTime startedAt; // UTC; an invalid time means now
};

// One answer as read back.
struct ProgressAnswer {
    std::int64_t gameId = 0;
    int gameType = 0;
    bool capitals = false;
    int asked = 0;     // the item asked, an index of its map (in capital mode: the capital's item)
    int answered = -1; // the province (or name button's province) answered, -1 for none
    bool right = false;
    double seconds = 0.0; // from the question to the answer
    QDateTime answeredAt; // UTC
};

// A game as read back.
struct ProgressGame {
    std::int64_t id = 0;
    QString map; // the map's id
    int gameType = 0;
    bool capitals = false;
    bool leaveShapes = true;
    bool leaveNames = true;
    QDateTime startedAt;   // UTC
    bool ended = false;    // false while running, or when the program stopped during the game
    bool finished = false; // played to its end; false when abandoned
    std::int32_t score = 0;
};

// One game as it goes to the class's server: its id (a UUID made by this program), the class
// it was played for, its row and its answers.
struct ProgressUpload {
    QString id;
    QString className;
    ProgressGame game;
    QList<ProgressAnswer> answers;
};

class ProgressStore
{
    Q_DECLARE_TR_FUNCTIONS(ProgressStore)

public:
    // A store for the file at path (normally progressFilePath()). Nothing is opened until the
    // first operation, or open().
    explicit ProgressStore(QString path);
    ProgressStore(const ProgressStore &) = delete;
    ProgressStore &operator=(const ProgressStore &) = delete;
    ~ProgressStore();

    const QString &path() const { return m_path; }

    // Closes the file; the next operation opens it again. The program's store is main's and
    // goes before the application object (and its SQL driver).
    void close();

    // Opens the file (creating it, and a missing folder, when needed) and brings its schema up
    // to date. Returns whether recording is on. Called again, it does nothing more.
    bool open();
    bool isRecording() const { return m_state == State::Open; }

    // The one message for the player about a file that could not be used, once: empty when
    // there is none or it was taken already.
    QString takeMessage();

    // A new game record; its id, or 0 when recording is off.
    std::int64_t startGame(const ProgressGameStart &start);

    // One answer of game gameId (ignored when gameId is 0 or recording is off).
    void recordAnswer(std::int64_t gameId, int asked, int answered, bool right, double seconds,
                      const QDateTime &answeredAt = QDateTime());

    // The game's end: its score, and whether it was played to its end or abandoned. The answers
    // given so far stay in either case.
    void endGame(std::int64_t gameId, std::int32_t score, bool finished);

    // Every answer of one mode (provinces, or capitals) on one map, oldest first.
    QList<ProgressAnswer> readAnswers(const QString &map, bool capitals);

    // Every game on one map, oldest first; with an empty map, every game.
    QList<ProgressGame> readGames(const QString &map = QString());

    // Deletes every game and answer ("Forget my progress"), and the player's rows on the class
    // server when there is one.
    void forgetAll();

    // From now on games are also sent to the class's server of config (when it names one).
    void shareWith(const LeaderboardConfig &config);
    bool isSharing() const { return m_sharing != nullptr; }

    // The games waiting to be sent, oldest first; a game not ended yet only with
    // includeUnended (at the program's start no game of this run is running).
    QList<ProgressUpload> unsentGames(bool includeUnended);
    void markSent(const QString &id);
    // The game stays on this computer and is never sent.
    void keepHere(const QString &id);

    // Sends the games waiting, each in one call; a failure leaves the rest waiting and tells
    // the player once a session (takeMessage). A game the server refuses for what it holds is
    // kept here only, and the rest still go. Returns how many went.
    int sendWaiting(bool includeUnended);

private:
    enum class State { Closed, Open, ReadOnly, Off };
    struct Result;

    bool openConnection(bool readOnly, QSqlError &error);
    void closeConnection();
    Result exec(const QString &sql, const QVariantList &values = {});
    std::optional<int> checkedVersion(QSqlError &error);
    bool upgradeSchema(int version, QSqlError &error);
    bool hasOurColumns(QSqlError &error);
    bool startAfresh();
    void openForReading();
    void turnOff(const QString &message);
    void failed(const QSqlError &error);
    void tell(const QString &message);

    QString m_path;
    QString m_connection;
    State m_state = State::Closed;
    QString m_message;
    bool m_messageGiven = false; // one message a session, the first
    std::unique_ptr<LeaderboardConfig> m_sharing;
    bool m_serverTold = false; // one message about the server a session
};

// userDataPath(kProgressFileName).
QString progressFilePath();
