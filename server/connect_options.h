#pragma once

#include "server/leaderboard_config.h"

#include <QString>

// How long one operation (opening the connection is one) may take before it is cancelled.
inline constexpr int kServerDeadlineMs = 5000;

// The driver's connection options for a configuration: libpq's limits, TLS, password file and,
// whenever a password may be sent, channel binding; each value quoted for libpq.
QString connectOptions(const LeaderboardConfig &config);

// A password may be sent: one is set, or libpq's password file is there and private.
bool sendsPassword(const LeaderboardConfig &config);
