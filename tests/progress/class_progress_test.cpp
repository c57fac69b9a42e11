// The class progress on the class's server: what pupils may send and read, what teachers read of
// their own classes and nothing else, refusals by SQLSTATE as a pupil and as another class's
// teacher would meet them from psql, the administrator's delete. Against the real test server.
#include "class/class_server.h"
#include "platform/error.h"
#include "progress/class_progress_fixture.h"
#include "support/test_maps.h"

#include <gtest/gtest.h>

namespace
{

// A fixed start for uploaded games, in UTC, so that times read back from the server compare
// exactly with minutesLater's.
const QDateTime kMonday(QDate(2026, 11, 2), QTime(9, 0), Qt::UTC);

// For example, minutesLater(2) is the start plus 120 seconds.
QDateTime minutesLater(int minutes)
{
    return kMonday.addSecs(60 * minutes);
}

} // namespace

TEST_F(ClassServer, APupilsGameIsStoredOnceAndReadBackOnlyByThem)
{
    // Random class and login names keep each test's rows apart from other runs on the same server.
    const QString cls = shortName("c");
    const QString ana = makeLogin(false, {cls});
    const QString ben = makeLogin(false, {cls});
    ProgressServer asAna(configFor(ana, cls));
    // Three answers: right (item 3 for item 3), wrong (item 5 for item 4), and -1 as the clicked
    // item. The read-back below checks that each comes back unchanged.
    const ProgressUpload game =
        upload(cls, kMonday,
               {answer(3, 3, 1.5, minutesLater(1)), answer(4, 5, 2.25, minutesLater(2)),
                answer(12, -1, 6.0, minutesLater(3))},
               700);
    EXPECT_TRUE(asAna.send(game));
    // The same upload id again: send returns false, and the read-back count of 3 shows that no
    // second copy was stored.
    EXPECT_FALSE(asAna.send(game)) << "a repeat is stored once";

    const QList<ProgressAnswer> back = asAna.myAnswers();
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[1].asked, 4);
    EXPECT_EQ(back[1].answered, 5);
    EXPECT_FALSE(back[1].right);
    EXPECT_DOUBLE_EQ(back[1].seconds, 2.25);
    EXPECT_EQ(back[1].answeredAt, minutesLater(2));
    // An answered item of -1 survives the round trip as it was sent.
    EXPECT_EQ(back[2].answered, -1);
    const QList<ProgressGame> games = asAna.myGames();
    ASSERT_EQ(games.size(), 1);
    EXPECT_EQ(games[0].score, 700);
    EXPECT_EQ(games[0].startedAt, kMonday);

    ProgressServer asBen(configFor(ben, cls));
    // Reading goes by login: the classmate sees none of the first pupil's answers.
    EXPECT_TRUE(asBen.myAnswers().isEmpty()) << "a classmate's answers are not theirs";
    // Sending the first pupil's game id from another login stores nothing and leaves the first
    // pupil's answers at 3.
    EXPECT_FALSE(asBen.send(game)) << "another pupil's game id changes nothing";
    EXPECT_EQ(asAna.myAnswers().size(), 3);
}

TEST_F(ClassServer, APupilIsRefusedEverythingButTheirOwnRows)
{
    const QString cls = shortName("c");
    const QString other = shortName("c");
    const QString pupil = makeLogin(false, {cls});
    const QString classmate = makeLogin(false, {cls});
    ProgressServer(configFor(classmate, cls))
        .send(upload(cls, kMonday, {answer(1, 1, 1.0, minutesLater(1))}));

    // Builds a direct call of the server's progress_add as a pupil could type it from psql, with
    // the class, game type, score and answers as JSON. Its start time lies a minute before
    // oneAnswer's time.
    const auto add = [&](const QString &c, int type, int score, const QString &answers) {
        return QStringLiteral("SELECT maplore.progress_add(gen_random_uuid(), '%1', %2, false, "
                              "true, true, '2026-11-02T08:59:00Z', true, true, %3, '%4')")
            .arg(c)
            .arg(type)
            .arg(score)
            .arg(answers);
    };
    // One answer a minute after add's start; with it, add passes for the pupil's own class, as the
    // call after the table shows.
    const QString oneAnswer = QStringLiteral("[[1,1,true,1.0,\"2026-11-02T09:00:00Z\"]]");
    // Each statement is run as the pupil with the SQLSTATE it must end with. 42501 goes with
    // direct table access, another class, the teacher's and administrator's functions and creating
    // tables. 23514 goes with scores outside what the game type allows. 22023 goes with answers,
    // start times or arguments the server rejects.
    const struct {
        QString sql;
        const char *state;
    } cases[] = {
        {QStringLiteral("SELECT * FROM maplore.progress_games"), "42501"},
        {QStringLiteral("SELECT * FROM maplore.progress_answers"), "42501"},
        {QStringLiteral("DELETE FROM maplore.progress_games"), "42501"},
        {QStringLiteral("UPDATE maplore.progress_answers SET is_right = true"), "42501"},
        {QStringLiteral("INSERT INTO maplore.progress_games (id, login, class, game_type, "
                        "capitals, leave_shapes, leave_names, started_at, ended, finished, score) "
                        "VALUES (gen_random_uuid(), '%1', '%2', 1, false, true, true, now(), "
                        "true, true, 1)")
             .arg(classmate, cls),
         "42501"},
        {QStringLiteral("TRUNCATE maplore.progress_answers"), "42501"},
        {add(other, 1, 100, oneAnswer), "42501"}, // another class
        {add(cls, 1, 5000, oneAnswer), "23514"},  // beyond the game
        {add(cls, 2, 700, oneAnswer), "23514"},   // Find All's 600
        {add(cls, 1, -5, oneAnswer), "23514"},    // below zero
        // Items of the map only, times from the game's start to the server's now.
        {add(cls, 1, 100, QStringLiteral("[[13,1,true,1.0,\"2026-11-02T09:00:00Z\"]]")), "22023"},
        {add(cls, 1, 100, QStringLiteral("[[1,13,true,1.0,\"2026-11-02T09:00:00Z\"]]")), "22023"},
        {add(cls, 1, 100, QStringLiteral("[[1,1,true,-4,\"2026-11-02T09:00:00Z\"]]")), "22023"},
        {add(cls, 1, 100, QStringLiteral("[[1,1,true,1.0,\"9999-12-31\"]]")), "22023"},
        {add(cls, 1, 100, QStringLiteral("[[1,1,true,1.0,\"-infinity\"]]")), "22023"},
        {add(cls, 1, 100, QStringLiteral("[[1,1,true,1.0,\"2026-11-02T08:57:59Z\"]]")), "22023"},
        {add(cls, 1, 100, QStringLiteral("[[1,1,true,1.0,\"%1\"]]").arg(QString(200, u'9'))),
         "22023"},
        {add(cls, 1, 100, QStringLiteral("[[\"1\",1,true,1.0,\"2026-11-02T09:00:00Z\"]]")),
         "22023"},
        // A Pick Provinces game asks each of the 13 once.
        {add(cls, 1, 100,
             u'[' +
                 QStringList(14, QStringLiteral("[1,1,true,1.0,\"2026-11-02T09:00:00Z\"]"))
                     .join(u',') +
                 u']'),
         "22023"},
        {QStringLiteral("SELECT maplore.progress_add(gen_random_uuid(), '%1', 1, false, true, "
                        "true, 'infinity', true, true, 0, '[]')")
             .arg(cls),
         "22023"},
        {QStringLiteral("SELECT maplore.progress_add(gen_random_uuid(), '%1', 1, false, true, "
                        "true, now() + interval '1 hour', true, true, 0, '[]')")
             .arg(cls),
         "22023"},
        {QStringLiteral("SELECT maplore.progress_add(gen_random_uuid(), '%1', 1, false, true, "
                        "true, '1970-01-01', true, true, 0, '[]')")
             .arg(cls),
         "22023"},
        {QStringLiteral("SELECT maplore.progress_add(gen_random_uuid(), '%1', 1, false, true, "
                        "true, now(), true, true, 0, '[]', 'atlantis')")
             .arg(cls),
         "22023"},
        {QStringLiteral("SELECT * FROM maplore.class_games('%1', '-infinity', 'canada-provinces')")
             .arg(cls),
         "42501"},
        {add(cls, 1, 100, QStringLiteral("{\"a\":1}")), "22023"}, // not a list
        {QStringLiteral("SELECT * FROM maplore.class_grid('%1', false, '-infinity')").arg(cls),
         "42501"},
        {QStringLiteral("SELECT * FROM maplore.class_confusions('%1', false, '-infinity', 9)")
             .arg(cls),
         "42501"},
        {QStringLiteral("SELECT * FROM maplore.class_games('%1', '-infinity')").arg(cls), "42501"},
        {QStringLiteral("SELECT * FROM maplore.class_pupils('%1')").arg(cls), "42501"},
        {QStringLiteral("SELECT maplore.delete_pupil_progress('%1')").arg(classmate), "42501"},
        {QStringLiteral("SELECT maplore.require_teacher('%1')").arg(cls), "42501"},
        {QStringLiteral("CREATE TABLE maplore.mine (x int)"), "42501"},
    };
    // stateOf opens a fresh connection as the pupil for each statement, so one refusal leaves no
    // failed transaction behind for the next case.
    for (const auto &c : cases)
        EXPECT_EQ(stateOf(pupil, c.sql), QLatin1String(c.state)) << qPrintable(c.sql);

    // The same call for the pupil's own class succeeds, so the refusals above come from the class
    // and the values, not from progress_add being closed to pupils.
    EXPECT_EQ(stateOf(pupil, add(cls, 1, 100, oneAnswer)), QString()) << "their own game goes";
    TeacherServer asPupil(configFor(pupil, cls));
    // Through the client too, a pupil's login is no teacher and teaches no class.
    EXPECT_FALSE(asPupil.isTeacher());
    EXPECT_TRUE(asPupil.taughtClasses().isEmpty());
    // Each login ends with exactly one answer: the pupil's accepted call and the classmate's
    // upload at the start. So none of the refused statements stored anything.
    EXPECT_EQ(ProgressServer(configFor(pupil, cls)).myAnswers().size(), 1);
    EXPECT_EQ(ProgressServer(configFor(classmate, cls)).myAnswers().size(), 1);
}

// The server judges an answer right when the item clicked is the item asked, whatever the
// program says; and a login adds no more games than a player can play (100 at once, 1 a minute
// after), while a classmate's games still go.
TEST_F(ClassServer, TheServerJudgesAnswersAndLimitsAPupilsGames)
{
    const QString cls = shortName("c");
    const QString pupil = makeLogin(false, {cls});
    const QString classmate = makeLogin(false, {cls});
    ProgressUpload lying = upload(
        cls, kMonday, {answer(3, 4, 1.0, minutesLater(1)), answer(5, 5, 1.0, minutesLater(2))});
    // The flags contradict the items: the first says right though 4 was clicked for 3, and the
    // second says wrong though 5 was clicked for 5. The read-back shows the server's own
    // judgement.
    lying.answers[0].right = true;
    lying.answers[1].right = false;
    ProgressServer asPupil(configFor(pupil, cls));
    ASSERT_TRUE(asPupil.send(lying));
    const QList<ProgressAnswer> back = asPupil.myAnswers();
    ASSERT_EQ(back.size(), 2);
    EXPECT_FALSE(back[0].right);
    EXPECT_TRUE(back[1].right);

    // 150 calls in one DO block, which is a single statement: once the burst of 100 is spent, the
    // limit raises 54000, and the whole block's work is undone.
    const QString flood =
        QStringLiteral(
            "DO $$ BEGIN FOR i IN 1 .. 150 LOOP PERFORM maplore.progress_add(gen_random_uuid(), "
            "'%1', 2, false, true, true, now() - interval '1 minute', true, true, 0, "
            "jsonb_build_array(jsonb_build_array(1, 1, true, 1.0, now()))); END LOOP; END $$")
            .arg(cls);
    EXPECT_EQ(stateOf(pupil, flood), QStringLiteral("54000"));
    EXPECT_EQ(asPupil.myGames().size(), 1) << "the refused call stored nothing";
    // Each game starts a minute back and its answer is at the server's now, so the times pass the
    // server's checks and only the budget can refuse it.
    const QString one =
        QStringLiteral("SELECT maplore.progress_add(gen_random_uuid(), '%1', 2, false, true, true, "
                       "now() - interval '1 minute', true, true, 0, "
                       "jsonb_build_array(jsonb_build_array(1, 1, true, 1.0, now())))")
            .arg(cls);
    // Counting starts from the one game already stored, adding single calls until the first
    // refusal. The bound of 200 ends the loop if no refusal ever comes.
    int stored = 1;
    while (stateOf(pupil, one).isEmpty() && stored < 200)
        ++stored;
    EXPECT_GE(stored, 100);
    EXPECT_LT(stored, 102); // the burst, and what a few seconds refill
    // The budget belongs to the login: the classmate's first call still goes.
    EXPECT_EQ(stateOf(classmate, one), QString());
}

TEST_F(ClassServer, ATeacherReadsOnlyTheirOwnClasses)
{
    const QString cls = shortName("c");
    const QString theirs = shortName("c");
    const QString pupil = makeLogin(false, {cls});
    const QString teacher = makeLogin(true, {theirs});
    ProgressServer(configFor(pupil, cls))
        .send(upload(cls, kMonday, {answer(1, 2, 1.0, minutesLater(1))}));

    // Each teacher view of another class, and a plain read of the answers table, is refused with
    // 42501. The '%1' <> '' condition only gives the table query a place for arg.
    for (const QString &sql : {
             QStringLiteral("SELECT * FROM maplore.class_grid('%1', false, '-infinity')"),
             QStringLiteral("SELECT * FROM maplore.class_confusions('%1', false, '-infinity', 9)"),
             QStringLiteral("SELECT * FROM maplore.class_games('%1', '-infinity')"),
             QStringLiteral("SELECT * FROM maplore.class_pupils('%1')"),
             QStringLiteral("SELECT * FROM maplore.progress_answers WHERE '%1' <> ''"),
         })
        EXPECT_EQ(stateOf(teacher, sql.arg(cls)), QStringLiteral("42501")) << qPrintable(sql);
    // A teacher is refused the delete of a pupil's progress too.
    EXPECT_EQ(
        stateOf(teacher, QStringLiteral("SELECT maplore.delete_pupil_progress('%1')").arg(pupil)),
        QStringLiteral("42501"));

    TeacherServer asTeacher(configFor(teacher, theirs));
    EXPECT_TRUE(asTeacher.isTeacher());
    EXPECT_EQ(asTeacher.taughtClasses(), QStringList{theirs});
    // The teacher's own class has no games yet, so its grid comes back empty rather than refused.
    EXPECT_TRUE(asTeacher.grid(canadaMap(), theirs, false, {}).isEmpty());
    // Through the client, the refusal arrives as a MapError whose description carries the
    // SQLSTATE.
    try {
        asTeacher.grid(canadaMap(), cls, false, {});
        ADD_FAILURE() << "another class's grid was read";
    } catch (const MapError &error) {
        EXPECT_TRUE(error.description.contains(QLatin1String("42501")))
            << qPrintable(error.description);
    }
}

TEST_F(ClassServer, TheTeachersGridConfusionsAndGamesOfTheirClass)
{
    const QString cls = shortName("c");
    const QString ana = makeLogin(false, {cls});
    const QString ben = makeLogin(false, {cls});
    const QString quiet = makeLogin(false, {cls}); // listed, never played
    const QString teacher = makeLogin(true, {cls});
    // Ana: item 3 right, wrong (clicked 4), right, right; median of 1, 3, 5 is 3.
    ProgressServer(configFor(ana, cls))
        .send(upload(cls, kMonday,
                     {answer(3, 3, 1.0, minutesLater(1)), answer(3, 4, 2.0, minutesLater(2)),
                      answer(3, 3, 5.0, minutesLater(3)), answer(3, 3, 3.0, minutesLater(4))},
                     900));
    // Ben: item 3 clicked 4 twice, in a game a month earlier too.
    ProgressServer asBen(configFor(ben, cls));
    // This older game lies 40 days before the others, outside the period from kMonday that later
    // reads use.
    asBen.send(upload(cls, kMonday.addDays(-40), {answer(3, 4, 2.0, kMonday.addDays(-40))}, 100));
    asBen.send(upload(cls, kMonday, {answer(3, 4, 2.0, minutesLater(5))}, 300));
    // Capitals are a grid of their own.
    asBen.send(upload(cls, kMonday, {answer(7, 7, 1.0, minutesLater(6))}, 1000, true));

    TeacherServer asTeacher(configFor(teacher, cls));
    QStringList listed{ana, ben, quiet};
    listed.sort();
    // pupils returns the class's pupils sorted, including the one who never played but not the
    // teacher, who is also a member of the class.
    EXPECT_EQ(asTeacher.pupils(cls), listed) << "the teacher is not a pupil";

    // Outside capitals, each pupil only ever answered item 3, so there are two rows; their order
    // is not relied on, hence the lookup by login.
    const QList<PupilItemRecord> grid = asTeacher.grid(canadaMap(), cls, false, {});
    ASSERT_EQ(grid.size(), 2);
    const PupilItemRecord &a = grid[0].login == ana ? grid[0] : grid[1];
    const PupilItemRecord &b = grid[0].login == ana ? grid[1] : grid[0];
    EXPECT_EQ(a.item, 3);
    EXPECT_EQ(a.record.asked, 4);
    EXPECT_EQ(a.record.right, 3);
    // rightInARow is 2 because the run counts only the answers after the wrong second one;
    // lastSeen is the time of the latest answer.
    EXPECT_EQ(a.record.rightInARow, 2);
    EXPECT_DOUBLE_EQ(a.record.typicalSeconds, 3.0);
    EXPECT_EQ(a.record.lastSeen, minutesLater(4));
    EXPECT_EQ(masteryStep(a.record), 3);
    EXPECT_EQ(b.record.asked, 2);
    EXPECT_EQ(b.record.right, 0);
    // Never right: typicalSeconds is -1 rather than a time, and the expected mastery step is 1
    // against the first pupil's 3.
    EXPECT_EQ(b.record.typicalSeconds, -1.0);
    EXPECT_EQ(masteryStep(b.record), 1);

    // A period start keeps only answers from it on, so the second pupil's older answer drops out
    // and leaves 1 asked.
    const QList<PupilItemRecord> sinceMonday = asTeacher.grid(canadaMap(), cls, false, kMonday);
    ASSERT_EQ(sinceMonday.size(), 2);
    for (const PupilItemRecord &row : sinceMonday) {
        if (row.login == ben) {
            EXPECT_EQ(row.record.asked, 1) << "the older game is outside the period";
        }
    }
    // The capitals flag selects the other grid, which holds only item 7 from the capitals game.
    const QList<PupilItemRecord> capitals = asTeacher.grid(canadaMap(), cls, true, {});
    ASSERT_EQ(capitals.size(), 1);
    EXPECT_EQ(capitals[0].item, 7);

    // Item 4 clicked for item 3: once by the first pupil and twice by the second, across two
    // games, so 3 times by 2 pupils.
    const QList<Confusion> confusions = asTeacher.confusions(canadaMap(), cls, false, {}, 10);
    ASSERT_EQ(confusions.size(), 1);
    EXPECT_EQ(confusions[0].asked, 3);
    EXPECT_EQ(confusions[0].answered, 4);
    EXPECT_EQ(confusions[0].times, 3);
    EXPECT_EQ(confusions[0].pupils, 2);

    const QList<ClassGame> games = asTeacher.games(canadaMap(), cls, {});
    // Four games: the first pupil's one and the second pupil's three. The 40-day-old game comes
    // first, and from kMonday on it drops out, leaving 3.
    ASSERT_EQ(games.size(), 4);
    EXPECT_EQ(games[0].login, ben);
    EXPECT_EQ(games[0].score, 100);
    EXPECT_EQ(asTeacher.games(canadaMap(), cls, kMonday).size(), 3);
}

TEST_F(ClassServer, ForgettingTakesOnlyTheirOwnRowsAndTheAdministratorDeletesAPupils)
{
    const QString cls = shortName("c");
    const QString ana = makeLogin(false, {cls});
    const QString ben = makeLogin(false, {cls});
    ProgressServer asAna(configFor(ana, cls));
    ProgressServer asBen(configFor(ben, cls));
    asAna.send(upload(cls, kMonday, {answer(1, 1, 1.0, minutesLater(1))}));
    asAna.send(upload(cls, kMonday, {answer(2, 2, 1.0, minutesLater(2))}));
    asBen.send(upload(cls, kMonday, {answer(1, 1, 1.0, minutesLater(1))}));

    // forgetMine returns the number of games removed: the first pupil's two. The classmate's game
    // is untouched.
    EXPECT_EQ(asAna.forgetMine(), 2);
    EXPECT_TRUE(asAna.myAnswers().isEmpty());
    EXPECT_EQ(asBen.myAnswers().size(), 1);

    // The administrator's delete returns 1, the second pupil's one game.
    EXPECT_EQ(
        admin->single(QStringLiteral("SELECT maplore.delete_pupil_progress(?)"), {ben}).toInt(), 1);
    EXPECT_TRUE(asBen.myGames().isEmpty());
    // Joining the answers to their class's games shows that no answer of either pupil is left.
    EXPECT_EQ(admin
                  ->single(QStringLiteral("SELECT count(*) FROM maplore.progress_answers a "
                                          "JOIN maplore.progress_games g ON g.id = a.game_id "
                                          "WHERE g.class = ?"),
                           {cls})
                  .toInt(),
              0)
        << "the answers go with their games";
}

// ---- The progress file sending its games ----

#include "progress/progress_store.h"
#include "support/temp_folder.h"

#include <QTcpServer>
#include <QTimer>

namespace
{

// One game with answers through the store, as the board records it.
void playGame(ProgressStore &store, int score, QList<int> asked)
{
    // Starts a Pick Provinces game on the Canada map through the store, records each item as asked
    // and clicked alike, right, at 1.25 seconds, and ends it finished with the given score.
    const std::int64_t game =
        store.startGame({canadaMap().id, kProgressPickProvinces, false, true, true, {}});
    for (int item : asked)
        store.recordAnswer(game, item, item, true, 1.25);
    // The end of the game is where a sharing store sends it, as the empty unsentGames after each
    // game in the tests below shows.
    store.endGame(game, score, true);
}

// A port where no server listens.
int closedPort()
{
    // Listening on port 0 lets the system pick a free port; once the listener is closed, nothing
    // is behind that port, so connections to it are refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

TEST_F(ClassServer, AGameIsSentAtItsEndAndForgottenOnBothSides)
{
    const QString cls = shortName("c");
    const QString ana = makeLogin(false, {cls});
    const QString ben = makeLogin(false, {cls});
    // The classmate's game is there to show that forgetAll removes only the first pupil's rows.
    ProgressServer(configFor(ben, cls))
        .send(upload(cls, kMonday, {answer(1, 1, 1.0, minutesLater(1))}));
    TempFolder folder;
    ProgressStore store(folder.file(QStringLiteral("progress.sqlite")));
    // After shareWith, every game the store ends is sent to that class server.
    store.shareWith(configFor(ana, cls));

    playGame(store, 640, {4, 7, 9});
    // An empty message and no waiting games mean the send at the game's end went through.
    EXPECT_EQ(store.takeMessage(), QString());
    EXPECT_TRUE(store.unsentGames(true).isEmpty());
    ProgressServer asAna(configFor(ana, cls));
    const QList<ProgressAnswer> sent = asAna.myAnswers();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[2].asked, 9);
    EXPECT_DOUBLE_EQ(sent[2].seconds, 1.25);
    // The server's time equals the local record's, so each answer's time is sent as recorded, not
    // stamped anew.
    EXPECT_EQ(sent[2].answeredAt, store.readAnswers(canadaMap().id, false)[2].answeredAt);
    ASSERT_EQ(asAna.myGames().size(), 1);
    EXPECT_EQ(asAna.myGames()[0].score, 640);

    // forgetAll clears this login's games in the local file and on the server alike.
    store.forgetAll();
    EXPECT_EQ(store.takeMessage(), QString());
    EXPECT_TRUE(store.readGames().isEmpty());
    EXPECT_TRUE(asAna.myGames().isEmpty());
    EXPECT_EQ(ProgressServer(configFor(ben, cls)).myGames().size(), 1) << "only their own";
}

TEST_F(ClassServer, AGameOfAnAwayServerIsSentLaterExactlyOnce)
{
    const QString cls = shortName("c");
    const QString ana = makeLogin(false, {cls});
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("progress.sqlite"));
    LeaderboardConfig away = configFor(ana, cls);
    // The same login and class, but on a port where nothing listens, so every send fails at the
    // connection.
    away.port = closedPort();
    {
        ProgressStore store(path);
        store.shareWith(away);
        playGame(store, 300, {1, 2});
        // The first failure tells the player and names the server.
        EXPECT_TRUE(store.takeMessage().contains(away.serverName()));
        playGame(store, 400, {3});
        EXPECT_EQ(store.takeMessage(), QString()) << "told once a session";
        EXPECT_EQ(store.unsentGames(false).size(), 2);
        EXPECT_EQ(store.readGames().size(), 2) << "kept on this computer";
    }
    // The next start of the program, with the server back: both go, then nothing more.
    ProgressStore store(path);
    store.shareWith(configFor(ana, cls));
    // A new store on the same file with the server back sends both waiting games, and a second
    // call finds none.
    EXPECT_EQ(store.sendWaiting(true), 2);
    EXPECT_EQ(store.sendWaiting(true), 0);
    // A game played now goes at its end, so the server holds 300, 400 and 500 in that order, with
    // 2 + 1 + 1 answers.
    playGame(store, 500, {5});
    ProgressServer asAna(configFor(ana, cls));
    QList<std::int32_t> scores;
    for (const ProgressGame &game : asAna.myGames())
        scores << game.score;
    EXPECT_EQ(scores, (QList<std::int32_t>{300, 400, 500}));
    EXPECT_EQ(asAna.myAnswers().size(), 4);

    // A game whose sending worked while its mark was lost goes again and is stored once.
    {
        // A second SQLite connection to the store's file sets the share mark back on every local
        // game, as if each sending had worked while its mark was lost.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "mark");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("UPDATE games SET share = 1"));
        db.close();
    }
    // removeDatabase only after the QSqlDatabase of that connection has left its scope, since Qt
    // warns of a connection still in use otherwise.
    QSqlDatabase::removeDatabase(QStringLiteral("mark"));
    // All three go again, yet the server still holds 3 games and 4 answers: the game ids make the
    // repeats change nothing.
    EXPECT_EQ(store.sendWaiting(true), 3);
    EXPECT_EQ(asAna.myGames().size(), 3);
    EXPECT_EQ(asAna.myAnswers().size(), 4);
}

// A game the server refuses for what it holds (here started a day ahead of the server's clock,
// as on a computer whose clock is wrong) stays on this computer, is told once, and does not hold
// back the games after it.
TEST_F(ClassServer, AGameTheServerRefusesStaysHomeAndTheRestStillGo)
{
    const QString cls = shortName("c");
    const QString ana = makeLogin(false, {cls});
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("progress.sqlite"));
    {
        // Played while the server was away: both games wait to be sent.
        LeaderboardConfig away = configFor(ana, cls);
        // Both games are played against a closed port, so both wait in the file.
        away.port = closedPort();
        ProgressStore store(path);
        store.shareWith(away);
        playGame(store, 300, {1});
        playGame(store, 400, {2});
        ASSERT_EQ(store.unsentGames(true).size(), 2);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "ahead");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // Moves the 300-point game's start one day past now, written as ISO text with fractional
        // seconds and a Z, so the server sees a start in its future.
        ASSERT_TRUE(query.exec(QStringLiteral(
            "UPDATE games SET started_at = strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '+1 day') "
            "WHERE score = 300")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ahead"));
    ProgressStore store(path);
    store.shareWith(configFor(ana, cls));
    // Only the 400-point game is stored; the other is refused with 22023, which the message
    // reports.
    EXPECT_EQ(store.sendWaiting(true), 1);
    const QString message = store.takeMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("22023"))) << qPrintable(message);
    EXPECT_TRUE(store.unsentGames(true).isEmpty()) << "the refused game is not tried again";
    EXPECT_EQ(store.readGames().size(), 2) << "both kept on this computer";
    QList<std::int32_t> scores;
    for (const ProgressGame &game : ProgressServer(configFor(ana, cls)).myGames())
        scores << game.score;
    EXPECT_EQ(scores, QList<std::int32_t>{400});
}

// A game the server refuses because the login adds too fast (its games' budget spent) is not
// lost: it waits on this computer and goes after a later game, once the budget allows (here
// the administrator tops it up; otherwise the refill of a game a minute would).
TEST_F(ClassServer, AGameOverTheRateLimitWaitsAndGoesOnceTheBudgetAllows)
{
    const QString cls = shortName("c");
    const QString ana = makeLogin(false, {cls});
    // A budget row of 0 tokens for the kind 'game' spends the login's budget before any game is
    // played.
    admin->exec(QStringLiteral("INSERT INTO maplore.login_budgets VALUES (?, 'game', 0, now())"),
                {ana});
    TempFolder folder;
    ProgressStore store(folder.file(QStringLiteral("progress.sqlite")));
    store.shareWith(configFor(ana, cls));
    ProgressServer asAna(configFor(ana, cls));

    playGame(store, 300, {1, 2});
    const QString message = store.takeMessage();
    // The refusal carries 54000. Unlike the game refused for its contents above, this game stays
    // waiting.
    EXPECT_TRUE(message.contains(QStringLiteral("54000"))) << qPrintable(message);
    EXPECT_EQ(store.unsentGames(true).size(), 1) << "the refused game waits";
    EXPECT_TRUE(asAna.myGames().isEmpty());

    // Two tokens are enough for the waiting game and the next one; the next game's end sends both.
    admin->exec(QStringLiteral("UPDATE maplore.login_budgets SET tokens = 2 WHERE login = ? AND "
                               "kind = 'game'"),
                {ana});
    playGame(store, 400, {3});
    EXPECT_EQ(store.takeMessage(), QString());
    EXPECT_TRUE(store.unsentGames(true).isEmpty());
    QList<std::int32_t> scores;
    for (const ProgressGame &game : asAna.myGames())
        scores << game.score;
    // Both games are on the server in play order, with their 2 + 1 answers.
    EXPECT_EQ(scores, (QList<std::int32_t>{300, 400}));
    EXPECT_EQ(asAna.myAnswers().size(), 3);
}

// A server that takes the connection and never answers: the game's end waits for it once, in a
// local event loop that keeps the window thread's timers running, gives up, keeps the game
// waiting and tells the player; the game goes once the server answers again.
TEST_F(ClassServer, ASilentServerHoldsTheGamesEndOnlyToItsDeadline)
{
    const QString cls = shortName("c");
    const QString ana = makeLogin(false, {cls});
    // Listening without a port takes any free one; this server accepts connections and never
    // replies.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    LeaderboardConfig quiet = configFor(ana, cls);
    quiet.port = silent.serverPort();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("progress.sqlite"));
    // A 100 ms timer on this thread counts ticks during the game's end. More than 5 ticks can only
    // come if the store's wait let this thread's timers fire.
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
    clock.start(100);
    {
        ProgressStore store(path);
        store.shareWith(quiet);
        playGame(store, 300, {1, 2});
        const QString message = store.takeMessage();
        EXPECT_TRUE(message.contains(quiet.serverName())) << qPrintable(message);
        // The message names the silent server and the timeout.
        EXPECT_TRUE(message.contains(QStringLiteral("timeout"))) << qPrintable(message);
        EXPECT_EQ(store.unsentGames(false).size(), 1);
    }
    EXPECT_GT(ticks, 5) << "the window thread's timer ran while the server was silent";
    // A second store on the same file, with the real server, sends the one waiting game and its
    // two answers.
    ProgressStore store(path);
    store.shareWith(configFor(ana, cls));
    EXPECT_EQ(store.sendWaiting(true), 1);
    EXPECT_EQ(ProgressServer(configFor(ana, cls)).myAnswers().size(), 2);
}

TEST_F(ClassServer, AnInterruptedGameGoesAtTheNextStartAndOldGamesStayHome)
{
    const QString cls = shortName("c");
    const QString ana = makeLogin(false, {cls});
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("progress.sqlite"));
    {
        ProgressStore store(path); // before a class server was set up
        // A game ended before any shareWith is kept only on this computer.
        playGame(store, 200, {1});
    }
    {
        ProgressStore store(path);
        store.shareWith(configFor(ana, cls));
        // A Find All game that is never ended: the store is destroyed while it runs.
        const std::int64_t game =
            store.startGame({canadaMap().id, kProgressFindAll, false, true, true, {}});
        store.recordAnswer(game, 6, 6, true, 2.0);
        EXPECT_TRUE(store.unsentGames(false).isEmpty()) << "a running game waits for its end";
    } // the program stops mid-game
    ProgressStore store(path);
    store.shareWith(configFor(ana, cls));
    // At the next start the interrupted game goes, marked neither ended nor finished, while the
    // game from before sharing stays home.
    EXPECT_EQ(store.sendWaiting(true), 1);
    const QList<ProgressGame> games = ProgressServer(configFor(ana, cls)).myGames();
    ASSERT_EQ(games.size(), 1) << "a game from before the server is not sent";
    EXPECT_EQ(games[0].gameType, kProgressFindAll);
    EXPECT_FALSE(games[0].ended);
    EXPECT_FALSE(games[0].finished);
}

// A game of another map: its answers 0..49 on the United States, its score up to that map's best
// (its 231 bonus seconds), kept apart from Canada's in the teacher's grid.
TEST_F(ClassServer, AGameOfAnotherMapIsHeldToThatMapAndKeptApart)
{
    // As the administrator, registers the map with an item count and a bonus that bound the
    // answers and scores accepted below.
    admin->exec(QStringLiteral("SELECT maplore.put_map('united-states', 50, 231)"));
    const QString cls = shortName("c");
    const QString pupil = makeLogin(false, {cls});
    const QString teacher = makeLogin(true, {cls});
    // An upload with the defaults of upload() moved to the other map, with the given game type.
    const auto statesGame = [&](int score, int type, QList<ProgressAnswer> answers) {
        ProgressUpload game = upload(cls, kMonday, std::move(answers), score);
        game.game.gameType = type;
        game.game.map = QStringLiteral("united-states");
        return game;
    };
    ProgressServer asPupil(configFor(pupil, cls));
    // 2810 and 2310 are the highest scores accepted for game types 1 and 2 on this map, since one
    // more point each is refused below.
    EXPECT_TRUE(asPupil.send(statesGame(2810, 1, {answer(49, 49, 1.0, minutesLater(1))})));
    EXPECT_TRUE(asPupil.send(statesGame(2310, 2, {answer(30, 12, 1.0, minutesLater(2))})));
    // A Canada game at 1100 is accepted, while 1101 is refused below, so each map's bound is its
    // own.
    EXPECT_TRUE(asPupil.send(upload(cls, kMonday, {answer(12, 12, 1.0, minutesLater(3))}, 1100)));
    // Above the map's best, and a Canada score only another map can have.
    for (const ProgressUpload &refused :
         {statesGame(2811, 1, {}), statesGame(2311, 2, {}), upload(cls, kMonday, {}, 1101)})
        EXPECT_THROW(asPupil.send(refused), MapError) << refused.game.score;

    // Renders the teacher's grid of a map as item:right/asked cells joined by spaces, e.g. 30:0/1
    // for item 30 asked once and never right.
    const auto grid = [&](const GameMap &map) {
        QStringList cells;
        for (const PupilItemRecord &r :
             TeacherServer(configFor(teacher, cls)).grid(map, cls, false, QDateTime()))
            cells << QStringLiteral("%1:%2/%3").arg(r.item).arg(r.record.right).arg(r.record.asked);
        return cells.join(u' ');
    };
    // Each map's grid holds only its own items: 30 and 49 for the states, and 12 for Canada.
    EXPECT_EQ(grid(sourceMap(QStringLiteral("maps/united-states"))),
              QStringLiteral("30:0/1 49:1/1"));
    EXPECT_EQ(grid(canadaMap()), QStringLiteral("12:1/1"));
}
