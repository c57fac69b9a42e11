/*
 * Decides which high-score file this user plays with from three facts about the program folder's
 * file, and words the reason for messages. scoreFileFacts reads the facts on disk, chooseScoreFile
 * turns them into a path and a reason, and describeScoreFileReason turns that reason into text.
 */
#include "scores/score_file_place.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

ScoreFileChoice chooseScoreFile(const ScoreFileFacts &facts, const QString &programFile,
                                const QString &userFile)
{
    // Example: with no file and a writable folder, the program file is chosen with
    // ProgramFileMissing. With no file and an unwritable folder, userFile is chosen with
    // NoProgramFile.
    if (!facts.programFileExists)
        return facts.programFolderWritable
                   ? ScoreFileChoice{programFile, ScoreFileReason::ProgramFileMissing}
                   : ScoreFileChoice{userFile, ScoreFileReason::NoProgramFile};
    if (!facts.programFileWritable)
        return {userFile, ScoreFileReason::ProgramFileReadOnly};
    // Reached only when the file exists and can be read and written. The file is tested before its
    // folder, so when both are unwritable the reason is ProgramFileReadOnly.
    if (!facts.programFolderWritable)
        return {userFile, ScoreFileReason::ProgramFolderReadOnly};
    return {programFile, ScoreFileReason::ProgramFileWritable};
}

ScoreFileFacts scoreFileFacts(const QString &programFile)
{
    // access() asks the kernel with this user's real rights (groups, a read-only mount), which
    // the file's mode bits alone do not tell.
    const QByteArray file = QFile::encodeName(programFile);
    const QByteArray folder = QFile::encodeName(QFileInfo(programFile).absolutePath());
    ScoreFileFacts facts;
    facts.programFileExists = ::access(file.constData(), F_OK) == 0;
    facts.programFileWritable = ::access(file.constData(), R_OK | W_OK) == 0;
    // The folder needs write rights for SQLite's journal, and search rights (X_OK) to reach the
    // file inside it.
    facts.programFolderWritable = ::access(folder.constData(), W_OK | X_OK) == 0;
    return facts;
}

QString describeScoreFileReason(ScoreFileReason reason)
{
    switch (reason) {
    case ScoreFileReason::ProgramFileWritable:
        return QCoreApplication::translate(
            "ScoreFile", "the program folder's high-score file and its folder can be written");
    case ScoreFileReason::ProgramFileMissing:
        return QCoreApplication::translate("ScoreFile",
                                           "the program folder has no high-score file");
    case ScoreFileReason::NoProgramFile:
        return QCoreApplication::translate(
            "ScoreFile", "the program folder has no high-score file and cannot be written");
    case ScoreFileReason::ProgramFileReadOnly:
        return QCoreApplication::translate(
            "ScoreFile", "the program folder's high-score file cannot be written");
    case ScoreFileReason::ProgramFolderReadOnly:
        return QCoreApplication::translate("ScoreFile", "the program folder cannot be written");
    }
    // Reached only for a value outside the enumerators, and then yields an empty text.
    return {};
}
