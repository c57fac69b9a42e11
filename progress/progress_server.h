#pragma once

#include "progress/progress_store.h"
#include "server/class_connection.h"

#include <QByteArray>
#include <QList>

// The pupil's own calls on the class's server: their games sent, read back and forgotten.
class ProgressServer : public ClassConnection
{
public:
    using ClassConnection::ClassConnection;

    // Stores one game with its answers; false when the server had it already.
    bool send(const ProgressUpload &upload);
    // Deletes the login's own games and answers; how many games went.
    int forgetMine();
    // The login's own rows, oldest first (capitals as for ProgressStore::readAnswers).
    QList<ProgressGame> myGames();
    QList<ProgressAnswer> myAnswers();
};

// The games' answers as progress_add takes them: a JSON array of
// [asked, answered, right, seconds, "answered at"].
QByteArray answersJson(const QList<ProgressAnswer> &answers);
