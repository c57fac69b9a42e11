// The high-score file itself: bad files, read-only and locked files, odd folder names, other
// processes on the same file, and the build's tool that writes an empty one.
#include "platform/error.h"
#include "platform/program_folder.h"
#include "score_fixture.h"
#include "scores/file_score_store.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

const QString kFile = QString::fromLatin1(kScoreFileName);

struct ProgramRun {
    // Stays -1 when the program did not finish or did not exit normally, since exitCode has no
    // meaning then.
    int exitCode = -1;
    QString out;
};

// Runs a program to its end; a program that is still running after two minutes fails.
ProgramRun runProgram(const QString &program, const QStringList &args,
                      const QString &workingFolder = QString())
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    // Merged channels put the program's error text and its output into one string for the failure
    // messages.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    ProgramRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        // The wait after kill reaps the process, so QProcess is not destroyed while the process
        // still runs.
        process.waitForFinished();
        run.out = QStringLiteral("<did not finish>");
        return run;
    }
    run.out = QString::fromLocal8Bit(process.readAll());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// Waits until the started helper prints a line beginning with what.
bool waitForLine(QProcess &process, const QString &what)
{
    QElapsedTimer timer;
    timer.start();
    QString seen;
    while (timer.elapsed() < 60000) {
        // canReadLine is tried first because lines that are already buffered raise no new
        // readyRead, and waitForReadyRead alone would stall on them.
        if (process.canReadLine() || process.waitForReadyRead(100)) {
            while (process.canReadLine()) {
                const QString line = QString::fromLocal8Bit(process.readLine());
                if (line.startsWith(what))
                    return true;
                // Lines that don't match are kept for the failure message.
                seen += line;
            }
        }
        // Once the process has ended and no whole line remains, nothing more can arrive, so the
        // wait ends before the 60-second limit.
        if (process.state() == QProcess::NotRunning && !process.canReadLine())
            break;
    }
    ADD_FAILURE() << "no \"" << qPrintable(what) << "\", saw: " << qPrintable(seen);
    return false;
}

QStringList folderListing(const QString &folder)
{
    // Hidden entries are listed too, so a leftover file whose name starts with a dot still shows
    // in a comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT_TRUE here returns only from writeBytes; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

MapError openError(const QString &path)
{
    try {
        // A store that does open is destroyed at once, at the end of the try block.
        FileScoreStore db(path);
    } catch (const MapError &error) {
        return error;
    }
    ADD_FAILURE() << "opened " << qPrintable(path);
    // After recording the failure it returns a MapError with number 0, which matches none of the
    // numbers the callers expect, so their own checks fail too.
    return MapError(0, QString(), QString());
}

} // namespace

struct BadFileCase {
    const char *what;
    std::function<void(const QString &path)> make; // writes whatever lies at path
    int number;                                    // the error's number
    const char *mentions;                          // part of its description
};

class BadFile : public ::testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadFile, IsReportedNamingTheFileAndLeftUntouched)
{
    const BadFileCase &c = GetParam();
    TempFolder folder;
    const QString path = folder.file(kFile);
    c.make(path);
    // The listing and the bytes are taken before opening, so the checks below can show that a
    // failed open created and changed nothing.
    const QStringList listing = folderListing(folder.path());
    const QByteArray before = fileBytes(path);

    const MapError error = openError(path);
    EXPECT_EQ(error.number, c.number) << qPrintable(error.description);
    EXPECT_TRUE(error.description.contains(path)) << qPrintable(error.description);
    EXPECT_TRUE(error.description.contains(QLatin1String(c.mentions)))
        << qPrintable(error.description);
    EXPECT_TRUE(error.source.endsWith(QStringLiteral(".scoreStore")));
    EXPECT_EQ(folderListing(folder.path()), listing); // nothing created, nothing left behind
    EXPECT_EQ(fileBytes(path), before);
}

// The missing and folder cases expect errno values; the others expect the number that comes with
// the database error, checked together with part of its text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFile,
    ::testing::Values(
        BadFileCase{"missing", [](const QString &) {}, ENOENT, "No such file"},
        BadFileCase{"a folder", [](const QString &p) { QDir().mkdir(p); }, EISDIR, ""},
        BadFileCase{"not a database",
                    [](const QString &p) {
                        // Comma-separated text repeated 200 times gives a file that is not empty
                        // and is not a database.
                        writeBytes(p,
                                   QByteArray("Name,Time,Score\nAnn,00:10:00,5\n").repeated(200));
                    },
                    26, "not a database"},
        BadFileCase{"empty", [](const QString &p) { writeBytes(p, {}); }, 1,
                    "no such table: pickstates"},
        BadFileCase{"a table missing",
                    [](const QString &p) {
                        createScoreDatabase(p);
                        // Only picknames is dropped, so opening must check more than the first
                        // table.
                        OutsideView(p).exec(QStringLiteral("DROP TABLE picknames"));
                    },
                    1, "no such table: picknames"},
        BadFileCase{"a column missing",
                    [](const QString &p) {
                        createScoreDatabase(p);
                        // Renaming one column of pickall shows that columns are checked as well as
                        // tables.
                        OutsideView(p).exec(QStringLiteral("ALTER TABLE pickall RENAME COLUMN "
                                                           "Newscore TO Marked"));
                    },
                    1, "no such column: Newscore"},
        BadFileCase{"cut short",
                    [](const QString &p) {
                        createScoreDatabase(p);
                        OutsideView(p).insertScores(QStringLiteral("pickall"), {1, 2, 3});
                        QFile file(p);
                        // The file, holding three rows, keeps only its first 2000 bytes. A failed
                        // resize returns only from this lambda.
                        ASSERT_TRUE(file.resize(2000));
                    },
                    11, "malformed"}),
    [](const auto &info) {
        QString name = QString::fromLatin1(info.param.what);
        // gtest allows only letters, digits and underscores in parameter names, so spaces become
        // underscores.
        name.replace(u' ', u'_');
        return name.toStdString();
    });

TEST(ScoreFileName, LiesInTheProgramFolder)
{
    TempFolder folder;
    // Points the default location at the temporary folder; it is reset at the end so later tests
    // do not inherit it.
    setProgramFolder(folder.path());
    createScoreDatabase(folder.file(kFile));
    EXPECT_EQ(scoreDatabasePath(), folder.file(kFile));
    {
        // With an empty path the store opens scoreDatabasePath(), as the row found afterwards in
        // the program folder's file shows.
        FileScoreStore db{QString()};
        db.add(2, QStringLiteral("a"), QStringLiteral("t"), 1);
    }
    // Game type 2 writes to pickall.
    EXPECT_EQ(OutsideView(folder.file(kFile)).scores(QStringLiteral("pickall")), QList<int>{1});
    setProgramFolder(QString());
}

class OddFolderName : public ::testing::TestWithParam<const char *>
{
};

TEST_P(OddFolderName, WorksLikeAnyOther)
{
    TempFolder parent;
    // Each odd name becomes a folder inside a fresh parent, so a path that got escaped or read as
    // a URI would put a file in the wrong place.
    const QString folder = parent.file(QString::fromUtf8(GetParam()));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + u'/' + kFile;
    createScoreDatabase(path);
    {
        FileScoreStore db(path);
        db.add(3, QStringLiteral("Zoë"), QStringLiteral("00:00:09"), 77);
        const QList<ScoreEntry> list = db.readTop(3);
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].name, QStringLiteral("Zoë"));
    }
    // The one file in that folder holds the entry; nothing appeared anywhere else.
    EXPECT_EQ(OutsideView(path).scores(QStringLiteral("picknames")), QList<int>{77});
    // After the store closes, only the score file is in the folder, and the parent holds only that
    // folder.
    EXPECT_EQ(folderListing(folder), QStringList{kFile});
    EXPECT_EQ(folderListing(parent.path()).size(), 1);
}

// The UTF-8 literal is split in two because a hex escape takes every hex digit that follows, and
// the b would otherwise join it.
INSTANTIATE_TEST_SUITE_P(Cases, OddFolderName,
                         ::testing::Values("with blank", "100%", "x%20y", "a#b", "what?",
                                           "all of ?mode=ro# %41",
                                           "Qu\xc3\xa9"
                                           "bec"));

TEST(CreateScoreDatabase, WritesThreeEmptyTablesAndNeverReplacesAFile)
{
    TempFolder folder;
    const QString path = folder.file(kFile);
    createScoreDatabase(path);
    EXPECT_EQ(folderListing(folder.path()), QStringList{kFile});
    const OutsideView outside(path);
    // group_concat over the sorted names turns the list of tables into one string to compare.
    EXPECT_EQ(outside
                  .single(QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM "
                                         "sqlite_master WHERE type = 'table' ORDER BY name)"))
                  .toString(),
              QStringLiteral("pickall picknames pickstates"));
    for (const char *table : {"pickall", "picknames", "pickstates"})
        EXPECT_EQ(outside
                      .single(QStringLiteral("SELECT group_concat(name || ':' || type, ' ') FROM "
                                             "pragma_table_info(?)"),
                              {QString::fromLatin1(table)})
                      .toString(),
                  QStringLiteral("Name:TEXT Time:TEXT Score:INTEGER Newscore:BOOLEAN"));

    // A row is added first, so the file differs from a fresh one and a replacement would show in
    // its bytes.
    outside.insertScores(QStringLiteral("pickall"), {3});
    const QByteArray filled = fileBytes(path);
    try {
        createScoreDatabase(path);
        // Reached only when the second call does not throw.
        ADD_FAILURE() << "replaced an existing file";
    } catch (const MapError &error) {
        EXPECT_EQ(error.number, EEXIST);
        EXPECT_TRUE(error.description.contains(path));
    }
    EXPECT_EQ(fileBytes(path), filled);
    EXPECT_EQ(folderListing(folder.path()), QStringList{kFile});
}

TEST(MakeScoresTool, WritesAnEmptyFileOnlyWhenNoneIsThere)
{
    TempFolder folder;
    const QString path = folder.file(kFile);
    // MAKE_SCORES_DB names the tool's program, which takes the folder as its argument; the store
    // opening the file afterwards shows the file was made there.
    ProgramRun run = runProgram(QStringLiteral(MAKE_SCORES_DB), {folder.path()});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out);
    {
        FileScoreStore db(path);
        db.add(1, QStringLiteral("kept"), QStringLiteral("t"), 5);
    }
    // The bytes after one game, compared after a second run of the tool.
    const QByteArray played = fileBytes(path);
    run = runProgram(QStringLiteral(MAKE_SCORES_DB), {folder.path()});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.out);
    EXPECT_EQ(fileBytes(path), played);

    // Whatever lies there is the player's business, even a broken file.
    writeBytes(path, "not mine to replace");
    run = runProgram(QStringLiteral(MAKE_SCORES_DB), {folder.path()});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.out);
    EXPECT_EQ(fileBytes(path), QByteArray("not mine to replace"));
}

TEST(ScoreFileLock, AShortLockIsWaitedForALongOneReportedNamingTheFile)
{
    TempFolder folder;
    const QString path = folder.file(kFile);
    createScoreDatabase(path);
    {
        // Another copy holds the file for a second: the operation waits and then lands.
        QProcess holder;
        // In lock mode with a duration, the helper opens an exclusive transaction, prints locked,
        // sleeps for one second and rolls back.
        holder.start(QStringLiteral(SCORE_STORE_HELPER),
                     {QStringLiteral("lock"), path, QStringLiteral("1000")});
        // Waiting for "locked" makes sure the store opens while the lock is held.
        ASSERT_TRUE(waitForLine(holder, QStringLiteral("locked")));
        {
            FileScoreStore db(path);
            // This add meets the lock and completes once the helper lets it go.
            db.add(1, QStringLiteral("waited"), QStringLiteral("t"), 1);
        }
        EXPECT_TRUE(waitForLine(holder, QStringLiteral("released")));
        holder.waitForFinished();
        EXPECT_EQ(OutsideView(path).scores(QStringLiteral("pickstates")), QList<int>{1});
    }
    const QByteArray before = fileBytes(path);
    QProcess holder;
    // Without a duration the helper holds the lock until its standard input closes.
    holder.start(QStringLiteral(SCORE_STORE_HELPER), {QStringLiteral("lock"), path});
    ASSERT_TRUE(waitForLine(holder, QStringLiteral("locked")));
    QElapsedTimer waited;
    waited.start();
    const MapError error = openError(path);
    // It waited for the other copy before giving up.
    EXPECT_GE(waited.elapsed(), kScoreBusyTimeoutMs - 500);
    // Closing the helper's input ends its reading loop, so it rolls back, prints released and
    // exits.
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(error.number, 5) << qPrintable(error.description);
    EXPECT_TRUE(error.description.contains(QStringLiteral("locked")));
    EXPECT_TRUE(error.description.contains(path));
    // Neither the wait nor the failure touched the file: the bytes and the one earlier entry stay.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(OutsideView(path).scores(QStringLiteral("pickstates")), QList<int>{1});
}

TEST(ScoreFileProcesses, TwoCopiesPlayingAtOnceLoseNothing)
{
    TempFolder folder;
    const QString path = folder.file(kFile);
    // The go file is the start signal that both helpers poll for, so they begin their games at
    // nearly the same moment.
    const QString go = folder.file(QStringLiteral("go"));
    createScoreDatabase(path);
    // Even and odd scores, rising: most results enter, and from the ninth on they push older
    // ones out, so both readings and deletions of the two copies interleave.
    QProcess even;
    QProcess odd;
    even.setProcessChannelMode(QProcess::MergedChannels);
    odd.setProcessChannelMode(QProcess::MergedChannels);
    // Each helper plays 15 games, the even one scoring 0, 2, ..., 28 and the odd one 1, 3, ...,
    // 29.
    even.start(QStringLiteral(SCORE_STORE_HELPER),
               {QStringLiteral("race"), path, QStringLiteral("0"), QStringLiteral("15"), go});
    odd.start(QStringLiteral(SCORE_STORE_HELPER),
              {QStringLiteral("race"), path, QStringLiteral("1"), QStringLiteral("15"), go});
    ASSERT_TRUE(even.waitForStarted());
    ASSERT_TRUE(odd.waitForStarted());
    writeBytes(go, "go");
    ASSERT_TRUE(even.waitForFinished(120000));
    ASSERT_TRUE(odd.waitForFinished(120000));
    const QString evenOut = QString::fromLocal8Bit(even.readAll());
    const QString oddOut = QString::fromLocal8Bit(odd.readAll());
    ASSERT_EQ(even.exitCode(), 0) << qPrintable(evenOut);
    ASSERT_EQ(odd.exitCode(), 0) << qPrintable(oddOut);

    QList<int> added;
    // Each game that entered the list printed "added <score>"; together these lines give every
    // result that was written.
    for (const QString &line : (evenOut + oddOut).split(u'\n'))
        if (line.startsWith(QStringLiteral("added ")))
            added.append(line.mid(6).toInt());
    // More than 17 additions means the list went past 17, so some reading had to delete.
    ASSERT_GE(added.size(), 18);
    // Every reading took away only an entry that had 17 better ones, so what is left is
    // exactly the best 17 of all the results that were added, and no more.
    std::sort(added.begin(), added.end(), std::greater<int>());
    QList<int> left = OutsideView(path).scores(QStringLiteral("pickstates"));
    std::sort(left.begin(), left.end(), std::greater<int>());
    // For example, had all 30 scores been added, the 17 left would be 29 down to 13.
    EXPECT_EQ(left, added.mid(0, MAX_ROWS));
}

TEST(ScoreFileProcesses, AProcessKilledInsideAWriteLeavesTheTableAsItWas)
{
    TempFolder folder;
    const QString path = folder.file(kFile);
    createScoreDatabase(path);
    const OutsideView outside(path);
    QList<int> scores;
    for (int s = 1; s <= 18; ++s)
        scores.append(s * 3 % 19);
    outside.insertScores(QStringLiteral("pickall"), scores);

    QProcess dying;
    dying.start(QStringLiteral(SCORE_STORE_HELPER),
                {QStringLiteral("die-in"), path, QStringLiteral("2")});
    ASSERT_TRUE(waitForLine(dying, QStringLiteral("inside readTop")));
    dying.kill();
    dying.waitForFinished();

    // All 18 rows remain in their written order: the deletion that the killed reading began never
    // reached the table.
    EXPECT_EQ(outside.scores(QStringLiteral("pickall")), scores);
    FileScoreStore db(path);
    // A fresh store still opens the file, and its reading trims the 18 rows to MAX_ROWS.
    EXPECT_EQ(db.readTop(2).size(), MAX_ROWS);
    EXPECT_EQ(outside.rows(QStringLiteral("pickall")).size(), MAX_ROWS);
}

// A read-only file or folder. Root writes whatever the file mode says, so as root the helper
// runs as the unprivileged user nobody, from a fresh folder that user can reach.
struct ReadOnlyCase {
    const char *what;
    QFile::Permissions file;
    QFile::Permissions folder;
    // Whether the helper is expected to add its entry.
    bool works;
};

class ReadOnly : public ::testing::TestWithParam<ReadOnlyCase>
{
};

TEST_P(ReadOnly, FileOrFolderIsReportedAndLeftUntouched)
{
    const ReadOnlyCase &c = GetParam();
    // The effective user id decides whether the helper has to run as nobody.
    const bool asRoot = ::geteuid() == 0;
    QTemporaryDir top(QDir::tempPath() + QStringLiteral("/maplore-readonly-XXXXXX"));
    ASSERT_TRUE(top.isValid());
    // The owner may do everything; group and others may read and enter but not write.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(top.path(), open));
    const QString helper = top.filePath(QStringLiteral("helper"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SCORE_STORE_HELPER), helper));
    ASSERT_TRUE(QFile::setPermissions(helper, open));
    const QString data = top.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkdir(data));
    const QString path = data + u'/' + kFile;
    createScoreDatabase(path);
    // The case's permissions go on the file and then on its folder, after the database was created
    // with full access.
    ASSERT_TRUE(QFile::setPermissions(path, c.file));
    ASSERT_TRUE(QFile::setPermissions(data, c.folder));
    const QByteArray before = fileBytes(path);

    QStringList args{QStringLiteral("play"), path};
    QString program = helper;
    if (asRoot) {
        // As root the call becomes runuser -u nobody -- helper play path.
        args = QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                           helper} +
               args;
        program = QStringLiteral("runuser");
    }
    const ProgramRun run = runProgram(program, args, top.path());
    QFile::setPermissions(data, open | QFile::WriteOther); // so the folder can be removed

    if (c.works) {
        // The same set-up with write permission succeeds: the user and the helper are real.
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out);
        // play adds 50 to an empty pickstates, so its output must include added 50.
        EXPECT_TRUE(run.out.contains(QStringLiteral("added 50"))) << qPrintable(run.out);
        EXPECT_EQ(OutsideView(path).scores(QStringLiteral("pickstates")), QList<int>{50});
        return;
    }
    // Exit status 3 and the "reported" line come from the helper's error reporter, and the
    // expected number is EACCES.
    EXPECT_EQ(run.exitCode, 3) << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(QStringLiteral("reported %1: ").arg(EACCES)))
        << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(path)) << qPrintable(run.out);
    // No "done" means the run stopped at the error.
    EXPECT_FALSE(run.out.contains(QStringLiteral("done")));
    EXPECT_EQ(fileBytes(path), before);
    // The data folder still holds only the score file, so nothing was created beside it.
    EXPECT_EQ(folderListing(data), QStringList{kFile});
}

namespace
{
constexpr QFile::Permissions kAllRead = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kAllWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
constexpr QFile::Permissions kAllExe = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
} // namespace

// writable is the control case; file makes only the file read-only; folder keeps the file writable
// but takes write permission from its folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnly,
    ::testing::Values(ReadOnlyCase{"writable", kAllRead | kAllWrite, kAllRead | kAllWrite | kAllExe,
                                   true},
                      ReadOnlyCase{"file", kAllRead, kAllRead | kAllWrite | kAllExe, false},
                      ReadOnlyCase{"folder", kAllRead | kAllWrite, kAllRead | kAllExe, false}),
    [](const auto &info) { return std::string(info.param.what); });
