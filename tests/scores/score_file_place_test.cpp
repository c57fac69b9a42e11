// Which high-score file a user plays with: the decision from its facts, and the store opening
// the per-user file when the program folder's cannot be used. The read-only cases as an
// ordinary account are in tests/install (root writes whatever the modes say).
#include "platform/error.h"
#include "platform/program_folder.h"
#include "platform/user_data.h"
#include "score_fixture.h"
#include "scores/file_score_store.h"
#include "scores/score_file_place.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

namespace
{

const QString kFile = QString::fromLatin1(kScoreFileName);
const QString kProgramFile = QStringLiteral("/opt/game/highscores.sqlite");
const QString kUserFile = QStringLiteral("/home/ann/.local/share/maplore/highscores.sqlite");

struct ChoiceCase {
    const char *what;
    ScoreFileFacts facts;
    ScoreFileReason reason;
    bool perUser;
};

class ScoreFileChoiceTable : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(ScoreFileChoiceTable, PicksTheFileWithItsReason)
{
    const ChoiceCase &c = GetParam();
    const ScoreFileChoice choice = chooseScoreFile(c.facts, kProgramFile, kUserFile);
    EXPECT_EQ(choice.reason, c.reason);
    EXPECT_EQ(choice.perUser(), c.perUser);
    EXPECT_EQ(choice.path, c.perUser ? kUserFile : kProgramFile);
}

// exists, file writable, folder writable. The per-user file only where this user cannot write
// the program folder or its file; a file missing from a folder this user can write is the
// program folder's file still, reported missing when it is opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreFileChoiceTable,
    ::testing::Values(
        ChoiceCase{"all_writable", {true, true, true}, ScoreFileReason::ProgramFileWritable, false},
        ChoiceCase{"no_file", {false, false, true}, ScoreFileReason::ProgramFileMissing, false},
        ChoiceCase{"no_file_read_only_folder",
                   {false, false, false},
                   ScoreFileReason::NoProgramFile,
                   true},
        ChoiceCase{
            "read_only_file", {true, false, true}, ScoreFileReason::ProgramFileReadOnly, true},
        ChoiceCase{"read_only_file_and_folder",
                   {true, false, false},
                   ScoreFileReason::ProgramFileReadOnly,
                   true},
        ChoiceCase{"writable_file_read_only_folder",
                   {true, true, false},
                   ScoreFileReason::ProgramFolderReadOnly,
                   true}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(ScoreFileFacts, ReadFromDisk)
{
    TempFolder folder;
    const QString path = folder.file(kFile);
    ScoreFileFacts facts = scoreFileFacts(path);
    EXPECT_FALSE(facts.programFileExists);
    EXPECT_FALSE(facts.programFileWritable);
    EXPECT_TRUE(facts.programFolderWritable);
    createScoreDatabase(path);
    facts = scoreFileFacts(path);
    EXPECT_TRUE(facts.programFileExists);
    EXPECT_TRUE(facts.programFileWritable);
    // A folder that is not there cannot be written.
    facts = scoreFileFacts(folder.file(QStringLiteral("gone/") + kFile));
    EXPECT_FALSE(facts.programFolderWritable);
}

// A program folder and a per-user data folder of the test's own.
class PerUserFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        setProgramFolder(m_program.path());
    }
    void TearDown() override
    {
        setProgramFolder(QString());
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    // A program folder no account can write, root included: one that is not there. (A folder
    // without write rights stops every account but root; the install test plays that case as
    // ordinary accounts.)
    QString useUnwritableProgramFolder()
    {
        const QString folder = m_program.file(QStringLiteral("not-there"));
        setProgramFolder(folder);
        return folder + u'/' + kFile;
    }

    QString userFile() const { return m_data.path() + QStringLiteral("/maplore/") + kFile; }
    QStringList entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TempFolder m_program;
    TempFolder m_data;
    QByteArray m_oldDataHome;
};

TEST_F(PerUserFile, MissingFromAProgramFolderThisUserCanWriteIsReportedAndNothingIsMade)
{
    const QString programFile = m_program.file(kFile);
    EXPECT_EQ(scoreDatabasePath(), programFile);
    try {
        ScoreDatabase db = openScoreDatabase();
        ADD_FAILURE() << "opened " << qPrintable(db.path());
    } catch (const MapError &error) {
        EXPECT_EQ(error.number, ENOENT);
        EXPECT_TRUE(error.description.contains(programFile)) << qPrintable(error.description);
    }
    // Neither the lost list's place nor the per-user folder got an empty file instead.
    EXPECT_EQ(entries(m_program.path()), QStringList{});
    EXPECT_EQ(entries(m_data.path()), QStringList{});
}

TEST_F(PerUserFile, MadeOnFirstNeedWhenTheProgramFolderCannotBeWrittenAndHasNone)
{
    useUnwritableProgramFolder();
    EXPECT_EQ(scoreDatabasePath(), userFile());
    EXPECT_FALSE(QFileInfo::exists(userFile())); // only asking makes nothing
    {
        FileScoreStore db{QString()};
        EXPECT_EQ(db.place(), userFile());
        db.add(3, QStringLiteral("Ann"), QStringLiteral("00:01:02"), 70);
    }
    {
        FileScoreStore again{QString()}; // the same file, not a new one
        EXPECT_EQ(again.readTop(3).size(), 1);
    }
    EXPECT_EQ(OutsideView(userFile()).scores(QStringLiteral("picknames")), QList<int>{70});
    EXPECT_EQ(entries(m_program.path()), QStringList{});
    EXPECT_EQ(entries(QFileInfo(userFile()).absolutePath()),
              QStringList{kFile}); // nothing left over from building it aside
}

TEST_F(PerUserFile, TheProgramFoldersWritableFileWins)
{
    createScoreDatabase(m_program.file(kFile));
    {
        FileScoreStore db{QString()};
        EXPECT_EQ(db.place(), m_program.file(kFile));
        db.add(1, QStringLiteral("Bo"), QStringLiteral("00:00:09"), 40);
    }
    EXPECT_EQ(OutsideView(m_program.file(kFile)).scores(QStringLiteral("pickstates")),
              QList<int>{40});
    EXPECT_FALSE(QFileInfo::exists(userFile()));
}

TEST_F(PerUserFile, DamagedFileIsReportedNamingItAndLeftUntouched)
{
    useUnwritableProgramFolder();
    makeUserDataFolder();
    const QByteArray junk("this is no database, but somebody's file\n");
    {
        QFile file(userFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    try {
        FileScoreStore db{QString()};
        ADD_FAILURE() << "opened a damaged file";
    } catch (const MapError &error) {
        EXPECT_EQ(error.number, 26); // SQLITE_NOTADB
        EXPECT_TRUE(error.description.contains(userFile())) << qPrintable(error.description);
    }
    QFile file(userFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk);
}

TEST_F(PerUserFile, FolderThatCannotBeMadeIsReportedNamingBothPaths)
{
    // A plain file where the data folder should be: no account, root included, can make it.
    const QString blocked = m_data.file(QStringLiteral("blocked"));
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_DATA_HOME", blocked.toUtf8());
    const QString programFile = useUnwritableProgramFolder();
    try {
        FileScoreStore db{QString()};
        ADD_FAILURE() << "opened a file in a folder that cannot exist";
    } catch (const MapError &error) {
        EXPECT_EQ(error.number, ENOTDIR);
        EXPECT_TRUE(error.description.contains(programFile)) << qPrintable(error.description);
        EXPECT_TRUE(error.description.contains(blocked + QStringLiteral("/maplore")))
            << qPrintable(error.description);
        EXPECT_TRUE(
            error.description.contains(describeScoreFileReason(ScoreFileReason::NoProgramFile)))
            << qPrintable(error.description);
    }
    EXPECT_EQ(QFileInfo(blocked).size(), 0);
}

} // namespace
