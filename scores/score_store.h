#pragma once

#include <QList>
#include <QString>
#include <cstdint>

// The high-score lists, one best-first list per game (pickstates, pickall and picknames), and
// the operations on them, whatever keeps them: this user's file (file_score_store.h), the
// class's server (server_score_store.h), or a game's chain that falls back from the one to the
// other (score_lists.h). The windows and the tests see only this.

// A list shows at most this many entries; a table holds one more between an added entry and the
// next reading of it.
inline constexpr int MAX_ROWS = 17;

// The longest name, time or class text a list holds, in characters: the name box takes no
// more, and every text read from a file or a server is cut to it.
inline constexpr int kMaxScoreText = 40;

// text cut to kMaxScoreText characters (a character outside the BMP counts as one).
QString cutScoreText(const QString &text);

// One row of a list as the high-score window shows it. A Null column reads as empty text.
struct ScoreEntry {
    QString name;
    QString time;
    QString score; // decimal text, a minus sign before a negative value
    bool isNew = false;
};

// A result enters its list when fewer than MAX_ROWS entries score the same or higher.
constexpr bool entersScoreList(int countAtLeast)
{
    return countAtLeast < MAX_ROWS;
}

// Which map's lists: a map's own, or (empty) the lists the game has always kept, the file's
// tables pickstates, pickall and picknames and the server's lists of its default map.
struct ScoreListSet {
    QString map;         // the map's id; empty for the lists kept always
    QString tableSuffix; // after the file's table names: "_" and the id, letters kept
    bool isPlain() const { return map.isEmpty(); }
};

// The table of a game type: 2 pickall, 3 picknames, any other value pickstates; a map's own
// lists add their suffix.
QString scoreTableName(int gameType);
QString scoreTableName(int gameType, const ScoreListSet &set);

// Every failure raises a MapError naming the file or the server; each operation that writes
// runs in one transaction, so a failure leaves the list as it was.
class ScoreStore
{
public:
    virtual ~ScoreStore() = default;

    // How many entries of the game's list score score or more; an entry without a score is not
    // counted.
    virtual int countAtLeast(int gameType, std::int32_t score) = 0;
    // Appends one entry, marked new for this player. name and time are stored exactly as given.
    virtual void add(int gameType, const QString &name, const QString &time,
                     std::int32_t score) = 0;
    // Up to MAX_ROWS entries, best first, the earlier entry first among equal scores. The file
    // deletes the entry in place MAX_ROWS + 1 and only that one; the server deletes every entry
    // past MAX_ROWS. isNew marks only this player's rows.
    virtual QList<ScoreEntry> readTop(int gameType) = 0;
    // The same list for a window that only shows it: the server reads it in a read-only
    // transaction, unless entries past MAX_ROWS are left to delete.
    virtual QList<ScoreEntry> viewTop(int gameType) { return readTop(gameType); }
    // Clears this player's new marks in the game's list.
    virtual void clearMarks(int gameType) = 0;
    // Deletes every entry of the game's list.
    virtual void clearList(int gameType) = 0;
    // Whether this user may erase the lists: always for the local file; on the class's server,
    // what the server says (its teachers, for their own classes).
    virtual bool mayErase() = 0;

    // Where the lists are, for messages: the file's path or the server.
    virtual QString place() const = 0;

    // Between operations: a kept connection the server has closed meanwhile.
    virtual bool connectionLost() const { return false; }

    // From now on the operations work on the lists of set (made on first need where the store
    // keeps tables); a store opened without it works on the plain lists.
    virtual void useLists(const ScoreListSet &set) { (void)set; }
};
