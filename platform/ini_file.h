#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The text of one INI file, held line by line so that a write changes one entry and leaves the
// rest of the file (comments, order, entries of other tools) as it was.
//
// Section and key names are found without regard to letter case. Sections of one name in any
// spelling form one section; where a key stands in it more than once, in any spellings, the
// first in the file wins, for reading and for writing.
//
// The text format is the one Qt's INI settings write: values escaped with backslashes and put in
// double quotes when they hold a comma, semicolon or equals sign or begin or end with a blank, a
// leading '@' doubled; names percent-encoded outside letters, digits and "-_.", '/' written as
// '\'. An unquoted ';' in a value starts a comment; lines beginning with ';' or '#' are comments.
class IniFile
{
public:
    // The file's bytes, UTF-8; none for a new file.
    explicit IniFile(const QByteArray &bytes = {});

    // The entry's text, or none when the section has no such key.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Rewrites the entry found, or adds one, with the names as given, to the section (which
    // is added at the end when the file has none of that name).
    void setValue(const QString &section, const QString &key, const QString &text);
    QByteArray bytes() const;

    // A value's text as it stands after the '=', and back.
    static QString decodeValue(QStringView raw);
    static QString encodeValue(const QString &text);

private:
    struct Place {
        qsizetype entry = -1;      // the entry's line
        qsizetype sectionEnd = -1; // after the last entry of the section's first block
    };
    Place find(const QString &section, const QString &key) const;

    QStringList m_lines;
};
