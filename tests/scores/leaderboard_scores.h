#pragma once

#include <QString>

// The load test's results: every client's every game scores differently (a permutation of
// 0..999 for 40 x 25 games), so the best 17 of all are known in advance.
inline int loadTestScore(int client, int game)
{
    return ((client * 25 + game) * 389) % 1000;
}

inline QString loadTestName(int client, int game)
{
    return QStringLiteral("c%1g%2").arg(client).arg(game);
}
