#include "server/connect_options.h"

#include <QFileInfo>
#include <QStringList>

namespace
{

// A libpq connection-string value: in single quotes, with quote and backslash escaped.
QString quoted(QString value)
{
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

} // namespace

QString connectOptions(const LeaderboardConfig &config)
{
    // Qt turns each ';' into a blank between libpq's key=value pairs.
    QStringList options = {
        QStringLiteral("connect_timeout=5"),
        QStringLiteral("options=") + quoted(QStringLiteral("-c statement_timeout=5000")),
        QStringLiteral("tcp_user_timeout=5000"),
        QStringLiteral("keepalives=1"),
        QStringLiteral("keepalives_idle=5"),
        QStringLiteral("keepalives_interval=2"),
        QStringLiteral("keepalives_count=2"),
        QStringLiteral("application_name=maplore"),
        QStringLiteral("sslmode=") + quoted(config.sslmode),
    };
    if (!config.sslrootcert.isEmpty())
        options.append(QStringLiteral("sslrootcert=") + quoted(config.sslrootcert));
    if (!config.passFile.isEmpty())
        options.append(QStringLiteral("passfile=") + quoted(config.passFile));
    // A password goes only to the server that proves, through TLS and SCRAM, that it knows it
    // already: libpq refuses a cleartext or MD5 request, or SCRAM without TLS, before sending it.
    if (sendsPassword(config))
        options.append(QStringLiteral("channel_binding=require"));
    return options.join(u';');
}

bool sendsPassword(const LeaderboardConfig &config)
{
    if (config.password)
        return true;
    const QFileInfo passFile(config.passFile);
    return !config.passFile.isEmpty() && passFile.isFile() && !readableByOthers(config.passFile);
}
