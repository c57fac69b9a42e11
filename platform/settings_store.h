#pragma once

#include <QString>
#include <optional>

// The per-user settings store: text values addressed by application, section and key, the
// names compared without regard to letter case, also for names already in the file, however
// they were written (ini_file.h: where one name stands twice, the first in the file wins).
// Each application is one INI file in the folder given at construction (the user's
// configuration folder in the program); a write changes its one entry and keeps the rest.
class SettingsStore
{
public:
    explicit SettingsStore(QString folder);

    // The store in the user's configuration folder (XDG_CONFIG_HOME or ~/.config)/maplore.
    static SettingsStore userStore();

    // The stored text, or defaultText when the key is absent. Never writes.
    QString read(const QString &app, const QString &section, const QString &key,
                 const QString &defaultText) const;
    // True when the key is in the store, whatever its value.
    bool contains(const QString &app, const QString &section, const QString &key) const;
    // Stores the text in the entry found, else in a new one; a failure to write (or to read
    // the file that is there) raises the file's error.
    void write(const QString &app, const QString &section, const QString &key,
               const QString &text) const;

    // Typed reads: a value that cannot be converted raises type mismatch (13).
    bool readBool(const QString &app, const QString &section, const QString &key,
                  bool defaultValue) const;
    double readDouble(const QString &app, const QString &section, const QString &key,
                      double defaultValue) const;
    void writeBool(const QString &app, const QString &section, const QString &key,
                   bool value) const;
    void writeDouble(const QString &app, const QString &section, const QString &key,
                     double value) const;

    // The application's file: the one in the folder whose name matches in any case, else the
    // lower-case name, which a write creates.
    QString fileFor(const QString &app) const;

    // The value formats: "True"/"False"; a double as at most 15 significant digits with '.'.
    static QString boolText(bool value);
    static QString doubleText(double value);

private:
    std::optional<QString> find(const QString &app, const QString &section,
                                const QString &key) const;

    QString m_folder;
};
