/*
 * Builds and raises the program's error values. MapError keeps the number, source and description,
 * plus a UTF-8 string that what() returns for as long as the error object lives. fileError turns
 * an errno into a MapError whose text is translated when it matches a listed platform message.
 */
#include "platform/error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>

MapError::MapError(int number, QString source, QString description)
    : number(number), source(std::move(source)), description(std::move(description))
{
    // Uses the members through this-> because the same-named parameters have already been moved
    // from. The result reads like "6 source: description".
    m_what = (QString::number(this->number) + u' ' + this->source + QStringLiteral(": ") +
              this->description)
                 .toUtf8();
}

const char *MapError::what() const noexcept
{
    return m_what.constData();
}

QString programName()
{
    if (QCoreApplication::instance() != nullptr) {
        const QString path = QCoreApplication::applicationFilePath();
        // completeBaseName drops only the last suffix. With no application object or no path, the
        // fixed fallback name is used.
        if (!path.isEmpty())
            return QFileInfo(path).completeBaseName();
    }
    return QStringLiteral("maplore");
}

namespace
{
// The platform's texts for the file errors a player can meet, so they are translated with the
// rest of the game; any other number keeps the platform's own text.
const char *const kFileErrorTexts[] = {
    QT_TRANSLATE_NOOP("Errors", "No such file or directory"),
    QT_TRANSLATE_NOOP("Errors", "Permission denied"),
    QT_TRANSLATE_NOOP("Errors", "Read-only file system"),
    QT_TRANSLATE_NOOP("Errors", "No space left on device"),
    QT_TRANSLATE_NOOP("Errors", "Is a directory"),
    QT_TRANSLATE_NOOP("Errors", "Not a directory"),
    QT_TRANSLATE_NOOP("Errors", "File exists"),
};
} // namespace

MapError fileError(int errnoValue, const QString &path, const QString &source)
{
    // The comparison is with the exact platform text, so a differently worded message falls
    // through to the untranslated text below.
    const char *text = std::strerror(errnoValue);
    for (const char *known : kFileErrorTexts)
        if (std::strcmp(text, known) == 0)
            return MapError(errnoValue, source,
                            QCoreApplication::translate("Errors", known) + u' ' + path);
    return MapError(errnoValue, source, QString::fromLocal8Bit(text) + u' ' + path);
}

void raiseError(int number, const QString &source, const QString &description)
{
    throw MapError(number, source, description);
}
