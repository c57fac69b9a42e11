#pragma once

#include <QString>

// The load test's results: every client's every game scores differently (a permutation of
// 0..999 for 40 x 25 games), so the best 17 of all are known in advance.
inline int loadTestScore(int client, int game)
{
    return ((client * 25 + game) * 389) % 1000;
}

// The server keeps each login's best three entries of a list.
inline constexpr int kLoadRowsPerLogin = 3;

// The load test's pupil logins (tests/support/pg_server.sh makes them).
inline QString loadTestLogin(int client)
{
    return QStringLiteral("maplore_load%1").arg(client);
}

inline QString loadTestName(int client, int game)
{
    return QStringLiteral("c%1g%2").arg(client).arg(game);
}
