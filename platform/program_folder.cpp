/*
 * The executable's own folder is used unless setProgramFolder stored another; storing an empty
 * string brings the default back.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>

namespace
{
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder;
}

QString programPath(const QString &relative)
{
    return programFolder() + u'/' + relative;
}
