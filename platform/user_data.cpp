/*
 * Builds this user's data paths from the XDG data location and creates the folder on demand.
 */
#include "platform/user_data.h"

#include "platform/error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

QString userDataFolder()
{
    // GenericDataLocation follows XDG_DATA_HOME and falls back to ~/.local/share.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/maplore");
}

QString userDataPath(const QString &fileName)
{
    return userDataFolder() + u'/' + fileName;
}

void makeUserDataFolder()
{
    const QString folder = userDataFolder();
    if (QFileInfo(folder).isDir())
        return;
    // errno is cleared first so that a stale value is not reported; when mkpath leaves it unset,
    // EACCES is reported instead.
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int number = errno != 0 ? errno : EACCES;
        throw fileError(number, folder, programName() + QStringLiteral(".userData"));
    }
}
