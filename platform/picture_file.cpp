#include "platform/picture_file.h"

#include "platform/error.h"
#include "platform/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

QString loadSource()
{
    return programName() + QStringLiteral(".LoadPicture");
}

// No image plugin claims PNG, so a reader left to find the format itself loads every plugin
// (TIFF, WebP, MNG...) to ask it first; named, the built-in reader takes it at once.
void nameFormatOfPng(QImageReader &reader, const QString &path)
{
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
}

QImage readPicture(const QString &path, qreal pictureRatio)
{
    QImageReader reader(path);
    nameFormatOfPng(reader, path);
    QImage image = reader.read();
    if (image.isNull())
        raiseError(kErrBadPicture, loadSource(),
                   QCoreApplication::translate("Errors", "Invalid picture (%1): %2")
                       .arg(reader.errorString(), path));
    image.setDevicePixelRatio(pictureRatio);
    return image;
}

void addIconPicture(QIcon &icon, const QString &path)
{
    QImageReader reader(path);
    nameFormatOfPng(reader, path);
    const QImage image = reader.read();
    if (!image.isNull())
        icon.addPixmap(QPixmap::fromImage(image));
}

// 0 when the file can be opened for reading, else the system's reason (a resource: ENOENT).
// Opened by us, so that a missing or unreadable file reports the system's own error number.
int openError(const QString &path)
{
    if (path.startsWith(u':'))
        return QFile::exists(path) ? 0 : ENOENT;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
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
    const QString dense = pictureNameAt(path, devicePixelRatio);
    if (dense != path) {
        const int err = openError(dense);
        if (err == 0)
            return readPicture(dense, 2.0);
        if (err != ENOENT)
            throw fileError(err, dense, loadSource());
        // A picture without its 2x file is drawn from its 1x file, scaled up.
    }
    if (const int err = openError(path))
        throw fileError(err, path, loadSource());
    return readPicture(path, 1.0);
}

QImage loadBuiltInPicture(const QString &name, qreal devicePixelRatio)
{
    return loadPicture(languagePicturePath(QStringLiteral(":/art"), name), devicePixelRatio);
}

QIcon builtInIcon(const QString &name)
{
    QIcon icon;
    const QString path = QStringLiteral(":/art/") + name;
    addIconPicture(icon, path);
    const QString dense = pictureNameAt(path, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    if (dense != path)
        addIconPicture(icon, dense);
    return icon;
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
