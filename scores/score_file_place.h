#pragma once

#include <QString>

// Which high-score file this user plays with. The program folder's file, as the game always
// had it, whenever this user can write the program folder: a build folder, a portable copy in a
// home folder, a machine whose administrator shares one list. When that file is missing there,
// it is still the file chosen, and opening it reports it missing: the program never creates it,
// so a lost list is not silently replaced by an empty one. Only where this user cannot write the
// file or its folder (SQLite writes its journal beside the file), as with the installed package
// whose folder belongs to root, does each user keep a file of their own in the per-user data
// folder.

// What this user can do with the program folder's file, as the decision needs it.
struct ScoreFileFacts {
    bool programFileExists = false;
    bool programFileWritable = false;
    bool programFolderWritable = false;
};

enum class ScoreFileReason {
    ProgramFileWritable, // the program folder's file and its folder can be written
    ProgramFileMissing,  // the program folder can be written but holds no file: reported
    NoProgramFile,       // the program folder cannot be written and holds no file
    ProgramFileReadOnly,
    ProgramFolderReadOnly,
};

struct ScoreFileChoice {
    QString path;
    ScoreFileReason reason = ScoreFileReason::ProgramFileWritable;
    bool perUser() const
    {
        return reason != ScoreFileReason::ProgramFileWritable &&
               reason != ScoreFileReason::ProgramFileMissing;
    }
};

// The decision itself, from the facts alone.
ScoreFileChoice chooseScoreFile(const ScoreFileFacts &facts, const QString &programFile,
                                const QString &userFile);

// The facts as this process finds them on disk.
ScoreFileFacts scoreFileFacts(const QString &programFile);

// Why the file was chosen, for messages: "the program folder cannot be written".
QString describeScoreFileReason(ScoreFileReason reason);
