/*
 * Carries the pupil's progress to and from the class server through ClassConnection's call. send
 * packs one game with its answers, as JSON, into a stored function; forgetMine deletes the login's
 * rows; myGames and myAnswers turn returned rows back into the store's types by column position.
 */
#include "progress/progress_server.h"

#include <QJsonArray>
#include <QJsonDocument>

QByteArray answersJson(const QList<ProgressAnswer> &answers)
{
    QJsonArray rows;
    for (const ProgressAnswer &a : answers)
        rows.append(QJsonArray{a.asked, a.answered, a.right, a.seconds,
                               a.answeredAt.toUTC().toString(Qt::ISODateWithMs)});
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

bool ProgressServer::send(const ProgressUpload &upload)
{
    const ProgressGame &g = upload.game;
    // The values bind to the placeholders in order, so this list must follow the function's
    // parameter order.
    QVariantList values{upload.id,
                        upload.className,
                        g.gameType,
                        g.capitals,
                        g.leaveShapes,
                        g.leaveNames,
                        g.startedAt.toUTC().toString(Qt::ISODateWithMs),
                        g.ended,
                        g.finished,
                        g.score,
                        QString::fromUtf8(answersJson(upload.answers))};
    // A game without a map is one of the server's default map.
    if (!g.map.isEmpty())
        values.append(g.map);
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT maplore.progress_add(?::uuid, ?, ?, ?, ?, ?, ?::timestamptz, "
                            "?, ?, ?, ?::jsonb%1)")
                 .arg(g.map.isEmpty() ? QString() : QStringLiteral(", ?")),
             values);
    // The first column of the first row says whether the game was new; no rows read as false.
    return !rows.isEmpty() && rows[0].value(0).toBool();
}

int ProgressServer::forgetMine()
{
    const QList<QVariantList> rows = call(QStringLiteral("SELECT maplore.forget_my_progress()"));
    // No rows read as zero games forgotten.
    return rows.isEmpty() ? 0 : rows[0].value(0).toInt();
}

QList<ProgressGame> ProgressServer::myGames()
{
    const QList<QVariantList> rows = call(QStringLiteral(
        "SELECT game_type, capitals, started_at, ended, finished, score FROM maplore.my_games()"));
    QList<ProgressGame> games;
    for (const QVariantList &r : rows) {
        // Only the selected columns are filled; id and map stay as a default-made ProgressGame has
        // them.
        ProgressGame game;
        game.gameType = r.value(0).toInt();
        game.capitals = r.value(1).toBool();
        game.startedAt = serverTime(r.value(2));
        game.ended = r.value(3).toBool();
        game.finished = r.value(4).toBool();
        game.score = r.value(5).toInt();
        games.append(game);
    }
    return games;
}

QList<ProgressAnswer> ProgressServer::myAnswers()
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT game_type, capitals, asked, answered, "
                            "is_right, seconds, answered_at FROM "
                            "maplore.my_answers()"));
    QList<ProgressAnswer> answers;
    for (const QVariantList &r : rows) {
        ProgressAnswer answer;
        answer.gameType = r.value(0).toInt();
        answer.capitals = r.value(1).toBool();
        answer.asked = r.value(2).toInt();
        answer.answered = r.value(3).toInt();
        answer.right = r.value(4).toBool();
        answer.seconds = r.value(5).toDouble();
        answer.answeredAt = serverTime(r.value(6));
        answers.append(answer);
    }
    return answers;
}
