#include "platform/error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>

MapError::MapError(int number, QString source, QString description)
    : number(number), source(std::move(source)), description(std::move(description))
{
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
        if (!path.isEmpty())
            return QFileInfo(path).completeBaseName();
    }
    return QStringLiteral("maplore");
}

MapError fileError(int errnoValue, const QString &path, const QString &source)
{
    return MapError(errnoValue, source,
                    QString::fromLocal8Bit(std::strerror(errnoValue)) + u' ' + path);
}

void raiseError(int number, const QString &source, const QString &description)
{
    throw MapError(number, source, description);
}
