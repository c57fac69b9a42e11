// One classroom machine for the load test: plays games into one class on the test server the
// way a game's chain does (clear the marks, count, add when it enters, read the list), and
// checks every list it reads back. Exit status 0 when every game went to the server and every
// list was sound; otherwise a message on stderr.
//     leaderboard_load_client CLASS CLIENT GAMES
#include "leaderboard_scores.h"
#include "scores/file_score_store.h"
#include "scores/score_lists.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 64;
    const QString className = QString::fromLocal8Bit(argv[1]);
    const int client = QByteArray(argv[2]).toInt();
    const int games = QByteArray(argv[3]).toInt();

    LeaderboardConfig config;
    // The server's Unix socket: the load is the lists' traffic under forty writers, not forty
    // TLS handshakes at once on a two-core machine (the other tests cover TLS and passwords).
    config.host = qEnvironmentVariable("MAPLORE_PG_SOCKET");
    config.port = qEnvironmentVariableIntValue("MAPLORE_PG_PORT");
    config.database = qEnvironmentVariable("MAPLORE_PG_DATABASE");
    config.user = loadTestLogin(client); // every pupil has their own
    // The socket's logins need no password (trust), and a password given would be refused
    // there: no TLS, so no channel binding.
    config.className = className;
    config.clientId = QStringLiteral("load-%1").arg(client);

    // A local file only to show a fall-back as a fault rather than end the client.
    QTemporaryDir local;
    const QString localPath = local.filePath(QString::fromLatin1(kScoreFileName));
    createScoreDatabase(localPath);

    // Ready, then all start together when the test says go: the load is the games, not forty
    // programs starting up.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char go[8] = {};
    if (!std::fgets(go, sizeof go, stdin))
        return 65;

    int faults = 0;
    auto fault = [&faults](const QString &what) {
        std::fprintf(stderr, "%s\n", qPrintable(what));
        ++faults;
    };
    for (int game = 0; game < games; ++game) {
        ScoreLists chain(config, localPath, ScoreLists::Use::Game, fault);
        const int score = loadTestScore(client, game);
        // The marks are cleared on the connection the game's end then uses: the load is the
        // lists' traffic, not connection set-up.
        chain.clearMarks(1);
        const bool enters = entersScoreList(chain.countAtLeast(1, score));
        if (enters)
            chain.add(1, loadTestName(client, game), QStringLiteral("00:00:01"), score);
        const QList<ScoreEntry> list = chain.readTop(1);
        chain.release();
        if (chain.fellBack())
            return 1;

        // Best first, at most 17, and holding this result when it ranks among them and among
        // the login's own best (the server keeps a login's best kLoadRowsPerLogin).
        bool sorted = true, seen = false;
        int ownAbove = 0;
        const QString own = QStringLiteral("c%1g").arg(client);
        for (qsizetype i = 0; i < list.size(); ++i) {
            sorted = sorted && (i == 0 || list[i - 1].score.toInt() >= list[i].score.toInt());
            seen = seen || list[i].name == loadTestName(client, game);
            if (list[i].name.startsWith(own) && list[i].score.toInt() > score)
                ++ownAbove;
        }
        const bool ranks = ownAbove < kLoadRowsPerLogin &&
                           (list.size() < MAX_ROWS || score > list.back().score.toInt());
        if (!sorted || list.size() > MAX_ROWS || (enters && ranks && !seen))
            fault(QStringLiteral("client %1 game %2: unsound list").arg(client).arg(game));
    }
    return faults == 0 ? 0 : 2;
}
