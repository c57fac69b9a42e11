#pragma once

#include "progress/progress_rules.h"
#include "server/class_connection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One pupil's record of one item, as the class view reads it.
struct PupilItemRecord {
    QString login;
    int item = 0;
    ItemRecord record;
};

// One wrong answer the class gives: asked, clicked, how often, by how many pupils.
struct Confusion {
    int asked = 0;
    int answered = 0;
    int times = 0;
    int pupils = 0;
};

// One game of a class, for the per-pupil lines.
struct ClassGame {
    QString login;
    int gameType = 0;
    bool capitals = false;
    QDateTime startedAt;
    bool finished = false;
    std::int32_t score = 0;
};

// The teacher's reads on the class's server; the server refuses any class the login does not
// teach.
class TeacherServer : public ClassConnection
{
public:
    using ClassConnection::ClassConnection;

    QStringList taughtClasses();
    QStringList pupils(const QString &className);
    // The reads of one map's answers and games; rows naming an item outside it are left out.
    QList<PupilItemRecord> grid(const GameMap &map, const QString &className, bool capitals,
                                const QDateTime &since);
    QList<Confusion> confusions(const GameMap &map, const QString &className, bool capitals,
                                const QDateTime &since, int top);
    QList<ClassGame> games(const GameMap &map, const QString &className, const QDateTime &since);
    // Erases the class's three high-score lists (the teachers' erase_list), in one statement.
    void eraseLists(const QString &className);
    // Removes one pupil's entries from the class's three high-score lists; how many went.
    int removePupilScores(const QString &className, const QString &pupil);
};
