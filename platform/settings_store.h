#pragma once

#include <QString>

// The per-user settings store: text values addressed by application, section and key, the
// names compared without regard to letter case. Each application is one INI file in the
// folder given at construction (the user's configuration folder in the program).
class SettingsStore
{
public:
    explicit SettingsStore(QString folder);

    // The store in the user's configuration folder (XDG_CONFIG_HOME or ~/.config)/maplore.
    static SettingsStore userStore();

    // The stored text, or defaultText when the key is absent. Never writes.
    QString read(const QString &app, const QString &section, const QString &key,
                 const QString &defaultText) const;
    // Whether the key has a value in the file.
    bool contains(const QString &app, const QString &section, const QString &key) const;
    // Stores the text; a failure to write raises the file's error.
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

    QString fileFor(const QString &app) const;

    // The value formats: "True"/"False"; a double as at most 15 significant digits with '.'.
    static QString boolText(bool value);
    static QString doubleText(double value);

private:
    QString m_folder;
};
