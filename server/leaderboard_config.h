#pragma once

#include "platform/settings_store.h"

#include <QString>
#include <QStringList>
#include <optional>

// The shared classroom leaderboard's settings: application "Vexmoor", section "leaderboard".
// An administrator sets them for every account in the system-wide file; a user's own value
// wins, key by key. An empty or missing host keeps the lists in the local file.
struct LeaderboardConfig {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    std::optional<QString> password; // only ever from the user's own file
    QString sslmode = QStringLiteral("prefer");
    QString sslrootcert;
    QString passFile; // libpq's password file, used when there is no password
    QString className;
    QString clientId; // this client's random id, kept in the user's settings

    // A setting that keeps the server from being used, naming the setting; empty when none.
    QString problem;
    // Told to the player once per run: a refused password, a password file others can read.
    QStringList warnings;

    bool isShared() const { return !host.isEmpty(); }
    // The server as messages name it: host:port, database.
    QString serverName() const;
};

// The file exists and its group or others may read it (libpq then ignores a password file).
bool readableByOthers(const QString &path);

inline const QString kLeaderboardApp = QStringLiteral("Vexmoor");
inline const QString kLeaderboardSection = QStringLiteral("leaderboard");

// The administrator's settings: maplore/ in the first folder of XDG_CONFIG_DIRS that holds
// one, /etc/xdg/maplore when none does.
SettingsStore systemSettingsStore();

// Reads the configuration from the user's and the system-wide settings. When the lists are
// shared and the user has no client id yet, a random one is made and written to the user's
// settings.
LeaderboardConfig readLeaderboardConfig(const SettingsStore &user, const SettingsStore &system);

// The program's configuration: the user's store and systemSettingsStore().
LeaderboardConfig programLeaderboardConfig(const SettingsStore &user);
