#include "platform/settings_store.h"

#include "platform/error.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace
{
const QString kSource = QStringLiteral(".SettingsStore");

QString keyPath(const QString &section, const QString &key)
{
    return section.toLower() + u'/' + key.toLower();
}

[[noreturn]] void mismatch(const SettingsStore &store, const QString &app, const QString &section,
                           const QString &key, const QString &text)
{
    raiseError(kErrTypeMismatch, programName() + kSource,
               QStringLiteral("Type mismatch: the value \"%1\" of %2\\%3\\%4 in %5 cannot be "
                              "converted")
                   .arg(text, app, section, key, store.fileFor(app)));
}

// The errno that writing the file (or making its folder) gives, for the error message.
int writeErrno(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    ::close(fd);
    return EIO;
}
} // namespace

SettingsStore::SettingsStore(QString folder) : m_folder(std::move(folder)) {}

SettingsStore SettingsStore::userStore()
{
    return SettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/maplore"));
}

QString SettingsStore::fileFor(const QString &app) const
{
    return m_folder + u'/' + app.toLower() + QStringLiteral(".ini");
}

QString SettingsStore::read(const QString &app, const QString &section, const QString &key,
                            const QString &defaultText) const
{
    QSettings settings(fileFor(app), QSettings::IniFormat);
    const QVariant value = settings.value(keyPath(section, key));
    if (!value.isValid())
        return defaultText;
    return value.toString();
}

bool SettingsStore::contains(const QString &app, const QString &section, const QString &key) const
{
    return QSettings(fileFor(app), QSettings::IniFormat).contains(keyPath(section, key));
}

void SettingsStore::write(const QString &app, const QString &section, const QString &key,
                          const QString &text) const
{
    const QString file = fileFor(app);
    if (!QDir().mkpath(m_folder)) {
        const int err = writeErrno(m_folder);
        throw fileError(err, m_folder, programName() + kSource);
    }
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(keyPath(section, key), text);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw fileError(writeErrno(file), file, programName() + kSource);
}

bool SettingsStore::readBool(const QString &app, const QString &section, const QString &key,
                             bool defaultValue) const
{
    const QString text = read(app, section, key, boolText(defaultValue));
    const QString word = text.trimmed();
    if (word.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = word.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        mismatch(*this, app, section, key, text);
    return number != 0.0;
}

double SettingsStore::readDouble(const QString &app, const QString &section, const QString &key,
                                 double defaultValue) const
{
    const QString text = read(app, section, key, doubleText(defaultValue));
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        mismatch(*this, app, section, key, text);
    return number;
}

void SettingsStore::writeBool(const QString &app, const QString &section, const QString &key,
                              bool value) const
{
    write(app, section, key, boolText(value));
}

void SettingsStore::writeDouble(const QString &app, const QString &section, const QString &key,
                                double value) const
{
    write(app, section, key, doubleText(value));
}

QString SettingsStore::boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString SettingsStore::doubleText(double value)
{
    // 'g' with 15 digits drops trailing zeros: 1 -> "1", 1.05 -> "1.05"; QString::number
    // always uses '.', whatever the locale.
    return QString::number(value, 'g', 15);
}
