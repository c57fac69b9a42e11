// The per-user data folder: where it lies, and making it.
#include "platform/error.h"
#include "platform/user_data.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

namespace
{

// Each test sets XDG_DATA_HOME. SetUp keeps the value the process had and TearDown puts it back,
// so one test's value does not reach the next.
class UserData : public ::testing::Test
{
protected:
    void SetUp() override { m_oldDataHome = qgetenv("XDG_DATA_HOME"); }
    void TearDown() override { qputenv("XDG_DATA_HOME", m_oldDataHome); }

    // A temporary folder for each test, under which the data homes are made.
    TempFolder m_top;
    QByteArray m_oldDataHome;
};

TEST_F(UserData, FollowsXdgDataHome)
{
    // The space in the path checks that the folder is used exactly as given.
    const QString home = m_top.file(QStringLiteral("a b/share"));
    qputenv("XDG_DATA_HOME", home.toUtf8());
    EXPECT_EQ(userDataFolder(), home + QStringLiteral("/maplore"));
    EXPECT_EQ(userDataPath(QStringLiteral("x.sqlite")), home + QStringLiteral("/maplore/x.sqlite"));
}

TEST_F(UserData, FallsBackToTheHomeFolderWithoutXdgDataHome)
{
    qunsetenv("XDG_DATA_HOME");
    // Without the variable, the folder is .local/share/maplore under the home folder.
    EXPECT_EQ(userDataFolder(), QDir::homePath() + QStringLiteral("/.local/share/maplore"));
}

TEST_F(UserData, MakesTheFolderAndItsParentsOnce)
{
    const QString home = m_top.file(QStringLiteral("new/share"));
    qputenv("XDG_DATA_HOME", home.toUtf8());
    // Neither the folder nor its parents exist yet; one call must make the whole chain.
    makeUserDataFolder();
    EXPECT_TRUE(QFileInfo(userDataFolder()).isDir());
    QFile kept(userDataPath(QStringLiteral("kept")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    // The file written between the two calls shows that a second call on an existing folder
    // neither fails nor empties it.
    makeUserDataFolder(); // already there: nothing changes
    EXPECT_TRUE(QFileInfo::exists(userDataPath(QStringLiteral("kept"))));
}

TEST_F(UserData, FolderThatCannotBeMadeRaisesNamingIt)
{
    // A plain file set as the data home makes creating the folder under it fail with ENOTDIR.
    const QString blocker = m_top.file(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_DATA_HOME", blocker.toUtf8());
    try {
        makeUserDataFolder();
        // Reached only when no exception was thrown.
        ADD_FAILURE() << "made a folder under a file";
    } catch (const MapError &error) {
        EXPECT_EQ(error.number, ENOTDIR);
        EXPECT_EQ(error.source, programName() + QStringLiteral(".userData"));
        EXPECT_TRUE(error.description.contains(blocker + QStringLiteral("/maplore")))
            << qPrintable(error.description);
    }
}

} // namespace
