#pragma once

#include <QString>

// Which high-score file this user plays with. The program folder's file is used when this user
// can write both it and its folder (SQLite writes its journal beside the file): a build folder,
// a portable copy in a home folder, a machine whose administrator shares one list. Otherwise
// (an installed program whose folder belongs to root) each user keeps a file of their own in
// the per-user data folder.

// What this user can do with the program folder's file, as the decision needs it.
struct ScoreFileFacts {
    bool programFileExists = false;
    bool programFileWritable = false;
    bool programFolderWritable = false;
};

enum class ScoreFileReason {
    ProgramFileWritable, // the program folder's file and its folder can be written
    NoProgramFile,
    ProgramFileReadOnly,
    ProgramFolderReadOnly,
};

struct ScoreFileChoice {
    QString path;
    ScoreFileReason reason = ScoreFileReason::ProgramFileWritable;
    bool perUser() const { return reason != ScoreFileReason::ProgramFileWritable; }
};

// The decision itself, from the facts alone.
ScoreFileChoice chooseScoreFile(const ScoreFileFacts &facts, const QString &programFile,
                                const QString &userFile);

// The facts as this process finds them on disk.
ScoreFileFacts scoreFileFacts(const QString &programFile);

// Why the file was chosen, for messages: "the program folder cannot be written".
QString describeScoreFileReason(ScoreFileReason reason);
