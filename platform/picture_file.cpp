#include "platform/picture_file.h"

#include "platform/error.h"
#include "platform/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

QString loadSource()
{
    return programName() + QStringLiteral(".LoadPicture");
}

QImage readPicture(const QString &path, qreal devicePixelRatio)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        raiseError(kErrBadPicture, loadSource(),
                   QCoreApplication::translate("Errors", "Invalid picture (%1): %2")
                       .arg(reader.errorString(), path));
    image.setDevicePixelRatio(pictureRatioFor(devicePixelRatio));
    return image;
}

} // namespace

QString pictureNameAt(const QString &name, qreal devicePixelRatio)
{
    if (pictureRatioFor(devicePixelRatio) == 1.0)
        return name;
    const qsizetype fileStart = name.lastIndexOf(u'/') + 1;
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype at = dot > fileStart ? dot : name.size();
    return name.left(at) + QStringLiteral("@2x") + name.mid(at);
}

qreal pictureRatioFor(qreal devicePixelRatio)
{
    return devicePixelRatio > 1.0 ? 2.0 : 1.0;
}

QImage loadPicture(const QString &path, qreal devicePixelRatio)
{
    const QString file = pictureNameAt(path, devicePixelRatio);
    if (file.startsWith(u':')) {
        if (!QFile::exists(file))
            throw fileError(ENOENT, file, loadSource());
        return readPicture(file, devicePixelRatio);
    }
    // Open it ourselves first, so a missing or unreadable file reports the system's reason.
    const QByteArray native = QFile::encodeName(file);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fileError(errno, file, loadSource());
    ::close(fd);
    return readPicture(file, devicePixelRatio);
}

QImage loadBuiltInPicture(const QString &name, qreal devicePixelRatio)
{
    return loadPicture(languagePicturePath(QStringLiteral(":/art"), name), devicePixelRatio);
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
