#include "platform/picture_file.h"

#include "platform/error.h"
#include "platform/language.h"

#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

QImage loadPicture(const QString &path)
{
    const QString source = programName() + QStringLiteral(".LoadPicture");
    // Open it ourselves first, so a missing or unreadable file reports the system's reason.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fileError(errno, path, source);
    ::close(fd);

    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        raiseError(kErrBadPicture, source,
                   QStringLiteral("Invalid picture (%1): %2").arg(reader.errorString(), path));
    return image;
}

QString languagePicturePath(const QString &folder, const QString &name, Language language)
{
    const QString shared = folder + u'/' + name;
    const QString folderOfLanguage = pictureLanguageFolder(language);
    if (folderOfLanguage.isEmpty())
        return shared;
    const QString own = folder + u'/' + folderOfLanguage + name;
    return QFile::exists(own) ? own : shared;
}

QString languagePicturePath(const QString &folder, const QString &name)
{
    return languagePicturePath(folder, name, programLanguage());
}
