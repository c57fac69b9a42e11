/*
 * Builds a LeaderboardConfig from two settings stores: the user's and the administrator's, read
 * key by key with the user's value winning. With no host it returns at once, and the lists stay
 * local. Otherwise it fills the server fields and checks the port, sslmode, class and file names,
 * keeping only the first problem found. It takes a password only from the user's store and adds a
 * warning for a password in the system file or for a file others can read. On the first shared run
 * it makes a client id and writes it back to the user's store.
 */
#include "server/leaderboard_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace
{

// A configured sslmode is lowercased before it is looked up here, so "Verify-Full" is accepted as
// "verify-full".
const QStringList kSslModes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                               QStringLiteral("prefer"),    QStringLiteral("require"),
                               QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

// A key's value, the user's own first; nullopt when neither file has it.
std::optional<QString> merged(const SettingsStore &user, const SettingsStore &system,
                              const QString &key)
{
    // The user's store is checked first, and contains() rather than a non-empty test decides, so a
    // key present but empty in the user's file still hides the system's value.
    for (const SettingsStore *store : {&user, &system})
        if (store->contains(kLeaderboardApp, kLeaderboardSection, key))
            return store->read(kLeaderboardApp, kLeaderboardSection, key, QString());
    return std::nullopt;
}

} // namespace

// A missing file gives false, so it is neither warned about nor refused. Only the group and other
// read bits count; write bits alone do not make a file readable by others.
bool readableByOthers(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() &&
           (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) != 0;
}

namespace
{

// For messages, e.g. key "port" gives "leaderboard\port", the way the setting appears in the
// settings file.
QString settingName(const QString &key)
{
    return kLeaderboardSection + u'\\' + key;
}

} // namespace

QString LeaderboardConfig::serverName() const
{
    return QStringLiteral("%1:%2, database %3").arg(host).arg(port).arg(database);
}

// Only a folder's existence is checked, not whether it holds a settings file, so an empty maplore
// folder early in the list still wins over later ones.
SettingsStore systemSettingsStore()
{
    const QStringList folders =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        const QString candidate = folder + QStringLiteral("/maplore");
        if (QFileInfo(candidate).isDir())
            return SettingsStore(candidate);
    }
    return SettingsStore(QStringLiteral("/etc/xdg/maplore"));
}

LeaderboardConfig readLeaderboardConfig(const SettingsStore &user, const SettingsStore &system)
{
    LeaderboardConfig config;
    // Both the stored value and the fallback are trimmed, so " 5432 " parses as a port and a blank
    // class name counts as empty.
    auto text = [&](const QString &key, const QString &fallback) {
        return merged(user, system, key).value_or(fallback).trimmed();
    };
    config.host = text(QStringLiteral("host"), QString());
    // No host: nothing more is read, no problem or warning is set, and no client id is written.
    if (!config.isShared())
        return config;

    config.database = text(QStringLiteral("database"), QString());
    config.user = text(QStringLiteral("user"), QString());
    config.className = text(QStringLiteral("class"), QString());
    config.sslrootcert = text(QStringLiteral("sslrootcert"), QString());
    // A named certificate is there to be checked: against it, and the server's name too.
    config.sslmode = text(QStringLiteral("sslmode"), config.sslrootcert.isEmpty()
                                                         ? QStringLiteral("prefer")
                                                         : QStringLiteral("verify-full"))
                         .toLower();
    // The file name comes from the environment, never from the settings: PGPASSFILE when it is
    // set, ~/.pgpass when it is not.
    config.passFile = qEnvironmentVariable("PGPASSFILE", QDir::homePath() + "/.pgpass");

    // Parsing and the range check are separate steps: "80x" fails toInt (port becomes 0), while
    // "70000" parses but fails the 1..65535 test. The chain below is else-if, so only the first of
    // port, sslmode, class or ';' is reported.
    const QString portText = text(QStringLiteral("port"), QStringLiteral("5432"));
    bool portOk = false;
    config.port = portText.toInt(&portOk);
    if (!portOk || config.port < 1 || config.port > 65535)
        config.problem = QCoreApplication::translate("Leaderboard",
                                                     "the setting %1 (\"%2\") is not a port number")
                             .arg(settingName(QStringLiteral("port")), portText);
    else if (!kSslModes.contains(config.sslmode))
        config.problem =
            QCoreApplication::translate("Leaderboard", "the setting %1 (\"%2\") is not one of %3")
                .arg(settingName(QStringLiteral("sslmode")), config.sslmode,
                     kSslModes.join(QStringLiteral(", ")));
    else if (config.className.isEmpty())
        config.problem = QCoreApplication::translate("Leaderboard", "the setting %1 is empty")
                             .arg(settingName(QStringLiteral("class")));
    // The driver turns every ';' of its options into a blank, so such a file name cannot be
    // passed on unchanged.
    else if (config.sslrootcert.contains(u';') || config.passFile.contains(u';'))
        config.problem = QCoreApplication::translate(
            "Leaderboard", "the certificate or password file's name contains ';'");

    // The administrator's file serves every account, so a password there is refused.
    const QString passwordKey = QStringLiteral("password");
    // This warns even when the user's file also holds a password, and even when the system entry
    // is empty, since only contains() is tested.
    if (system.contains(kLeaderboardApp, kLeaderboardSection, passwordKey))
        config.warnings.append(
            QCoreApplication::translate(
                "Leaderboard", "The leaderboard password in %1 is not used: a password is taken "
                               "only from your own settings file or from ~/.pgpass.")
                .arg(system.fileFor(kLeaderboardApp)));
    // An entry that is present but empty still engages the optional, and sendsPassword counts an
    // engaged password as one to send.
    if (user.contains(kLeaderboardApp, kLeaderboardSection, passwordKey)) {
        config.password = user.read(kLeaderboardApp, kLeaderboardSection, passwordKey, QString());
        // Here the password is still used; the player is only warned to tighten the file's
        // permissions.
        if (readableByOthers(user.fileFor(kLeaderboardApp)))
            config.warnings.append(
                QCoreApplication::translate("Leaderboard",
                                            "%1 holds the leaderboard password and can be "
                                            "read by other users (chmod 600 it).")
                    .arg(user.fileFor(kLeaderboardApp)));
    } else if (readableByOthers(config.passFile)) {
        // This warning appears only when no password comes from the settings. sendsPassword then
        // reports false for such a file, because it makes the same readableByOthers test.
        config.warnings.append(
            QCoreApplication::translate("Leaderboard",
                                        "%1 holds passwords and can be read by other users, "
                                        "so it is not used (chmod 600 it).")
                .arg(config.passFile));
    }

    // The id is read from the user's store only and trimmed, so a blank entry is treated as
    // missing and replaced.
    const QString idKey = QStringLiteral("clientid");
    config.clientId = user.read(kLeaderboardApp, kLeaderboardSection, idKey, QString()).trimmed();
    if (config.clientId.isEmpty()) {
        // A random UUID without braces is written back at once, so later runs send the same id.
        config.clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        user.write(kLeaderboardApp, kLeaderboardSection, idKey, config.clientId);
    }
    return config;
}

LeaderboardConfig programLeaderboardConfig(const SettingsStore &user)
{
    return readLeaderboardConfig(user, systemSettingsStore());
}
