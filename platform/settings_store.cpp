#include "platform/settings_store.h"

#include "platform/error.h"
#include "platform/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace
{
const QString kSource = QStringLiteral(".SettingsStore");

// How long a write waits for another program that is writing the same file.
constexpr int kLockWaitMs = 5000;

[[noreturn]] void mismatch(const SettingsStore &store, const QString &app, const QString &section,
                           const QString &key, const QString &text)
{
    raiseError(kErrTypeMismatch, programName() + kSource,
               QCoreApplication::translate("Errors",
                                           "Type mismatch: the value \"%1\" of %2\\%3\\%4 in %5 "
                                           "cannot be converted")
                   .arg(text, app, section, key, store.fileFor(app)));
}

// The errno that opening the file that way gives, for the error message.
int openErrno(const QString &path, int flags)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    ::close(fd);
    return EIO;
}

int writeErrno(const QString &path)
{
    return openErrno(path, O_WRONLY | O_APPEND | O_CREAT);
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
    // The program writes lower-case file names; a file named in other capitals (by hand, or
    // by another tool) is the same application's.
    const QString name = app.toLower() + QStringLiteral(".ini");
    const QDir folder(m_folder);
    if (!folder.exists(name)) {
        for (const QString &other : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (other.compare(name, Qt::CaseInsensitive) == 0)
                return m_folder + u'/' + other;
        }
    }
    return m_folder + u'/' + name;
}

std::optional<QString> SettingsStore::find(const QString &app, const QString &section,
                                           const QString &key) const
{
    QFile file(fileFor(app));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return IniFile(file.readAll()).value(section, key);
}

bool SettingsStore::contains(const QString &app, const QString &section, const QString &key) const
{
    return find(app, section, key).has_value();
}

QString SettingsStore::read(const QString &app, const QString &section, const QString &key,
                            const QString &defaultText) const
{
    return find(app, section, key).value_or(defaultText);
}

void SettingsStore::write(const QString &app, const QString &section, const QString &key,
                          const QString &text) const
{
    if (!QDir().mkpath(m_folder)) {
        const int err = writeErrno(m_folder);
        throw fileError(err, m_folder, programName() + kSource);
    }
    const QString path = fileFor(app);
    // The same lock file as Qt's settings take, so two copies of the program do not write the
    // file at once. A lock that cannot be had in time does not stop the write: in a folder that
    // takes no new files the write fails below with the file's own error.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.tryLock(kLockWaitMs);

    // The rest of the file is kept: a file that exists but cannot be read is not replaced.
    QByteArray before;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw fileError(openErrno(path, O_RDONLY), path, programName() + kSource);
        before = existing.readAll();
    }
    IniFile ini(before);
    // A new entry is named in lower case, as the program has always written them.
    ini.setValue(section.toLower(), key.toLower(), text);
    const QByteArray after = ini.bytes();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(after) != after.size() || !file.commit())
        throw fileError(writeErrno(path), path, programName() + kSource);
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
