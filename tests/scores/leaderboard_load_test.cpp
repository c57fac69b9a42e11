// Forty classroom machines (processes), each its own pupil's login, finish 25 games each into
// one class at once: no error, and the list read back, and all the table then holds, is exactly
// the best 17 of the 120 results the pupils keep (each login's best three of its 25).
#include "leaderboard_fixture.h"
#include "leaderboard_scores.h"
#include "scores/server_score_store.h"

#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

TEST(LeaderboardLoad, FortyClientsTwentyFiveGamesEachKeepExactlyTheBest17)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    constexpr int kClients = 40, kGames = 25;
    const QString className = QStringLiteral("load-") + TestServer::uniqueName().left(8);
    const LeaderboardConfig config = server.pupil(className); // lists the pupil in the class
    // Forty pupils of their own. A thousand games in seconds is no class's pace: each login is
    // granted adds beyond the server's per-minute limit, as an administrator may.
    {
        AdminView admin(server);
        for (int c = 0; c < kClients; ++c) {
            enrol(server, loadTestLogin(c), className);
            admin.exec(QStringLiteral("INSERT INTO maplore.login_budgets VALUES (?, 'list_row', "
                                      "?, now()) ON CONFLICT (login, kind) DO UPDATE SET "
                                      "tokens = excluded.tokens"),
                       {loadTestLogin(c), kGames});
        }
    }

    std::vector<std::unique_ptr<QProcess>> clients;
    for (int c = 0; c < kClients; ++c) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(LOAD_CLIENT),
                       {className, QString::number(c), QString::number(kGames)});
        clients.push_back(std::move(process));
    }
    // Every client started and ready, then all finish their games at once.
    for (int c = 0; c < kClients; ++c) {
        QProcess &process = *clients[c];
        while (!process.canReadLine() && process.state() != QProcess::NotRunning)
            process.waitForReadyRead(1000);
        EXPECT_EQ(process.readLine(), QByteArray("ready\n")) << c;
    }
    for (auto &process : clients)
        process->write("go\n");
    for (int c = 0; c < kClients; ++c) {
        QProcess &process = *clients[c];
        ASSERT_TRUE(process.waitForFinished(-1)) << c;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c;
        EXPECT_EQ(process.exitCode(), 0) << "client " << c;
    }

    // Every pupil's best three, then the best 17 of those.
    QList<std::pair<int, QString>> all;
    for (int c = 0; c < kClients; ++c) {
        QList<std::pair<int, QString>> own;
        for (int g = 0; g < kGames; ++g)
            own.append({loadTestScore(c, g), loadTestName(c, g)});
        std::sort(own.begin(), own.end(), std::greater<>());
        all.append(own.first(kLoadRowsPerLogin));
    }
    std::sort(all.begin(), all.end(), std::greater<>());

    ServerScoreStore store(config);
    const QList<ScoreEntry> list = store.readTop(1);
    ASSERT_EQ(list.size(), 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(list[i].score.toInt(), all[i].first) << i;
        EXPECT_EQ(list[i].name, all[i].second) << i;
    }
    // A reading deletes every entry past the 17th: once the games are over, the reading above
    // leaves exactly the best 17 in the table, however the clients' readings interleaved.
    AdminView admin(server);
    QList<int> stored = admin.scores(QStringLiteral("pickstates"), className);
    std::sort(stored.begin(), stored.end(), std::greater<>());
    ASSERT_EQ(stored.size(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(stored[i], all[i].first) << i;
}
