/*
 * Reads and rewrites INI text kept as a list of lines. The constructor splits the decoded bytes;
 * find walks the lines once to locate a key's entry, or the end of its section's first block;
 * value and setValue build on that place and decode or encode only the text after the '='. Names
 * go through decodeName and encodeName, and values through decodeValue and encodeValue, whose
 * escapes and quoting mirror each other. bytes joins the held lines back, each carriage return and
 * the first line's byte order mark included.
 */
#include "platform/ini_file.h"

#include <QStringDecoder>

namespace
{
// Only space and tab count as blanks in a value; other whitespace is kept.
bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

// The digit's value in base 16, or -1; octal callers also check digit < base, so one helper serves
// both.
int hexValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A line without its carriage return (files written on Windows) and byte order mark.
QStringView content(const QString &line, qsizetype index)
{
    QStringView view(line);
    if (view.endsWith(u'\r'))
        view.chop(1);
    if (index == 0 && view.startsWith(QChar(0xFEFF)))
        view = view.mid(1);
    // Trimmed, so indented headers and entries are recognised, while the stored line keeps its
    // spacing.
    return view.trimmed();
}

// Reverses encodeName: a backslash becomes '/', %UXXXX gives one UTF-16 unit from four hex digits,
// %XX one from two, and a '%' without enough valid digits stays as it is. Example: "a%20b" gives
// "a b", "%U00E9" gives é.
QString decodeName(QStringView raw)
{
    QString name;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar ch = raw[i];
        if (ch == u'\\') {
            name += u'/';
        } else if (ch == u'%' && i + 5 < raw.size() && raw[i + 1] == u'U' &&
                   hexValue(raw[i + 2]) >= 0 && hexValue(raw[i + 3]) >= 0 &&
                   hexValue(raw[i + 4]) >= 0 && hexValue(raw[i + 5]) >= 0) {
            name += QChar(
                static_cast<char16_t>((hexValue(raw[i + 2]) << 12) | (hexValue(raw[i + 3]) << 8) |
                                      (hexValue(raw[i + 4]) << 4) | hexValue(raw[i + 5])));
            // Skips the 'U' and four digits; the loop's ++i then moves past the last digit.
            i += 5;
        } else if (ch == u'%' && i + 2 < raw.size() && hexValue(raw[i + 1]) >= 0 &&
                   hexValue(raw[i + 2]) >= 0) {
            name +=
                QChar(static_cast<char16_t>((hexValue(raw[i + 1]) << 4) | hexValue(raw[i + 2])));
            i += 2;
        } else {
            name += ch;
        }
    }
    return name;
}

// Letters, digits and "_-." stay, '/' becomes a backslash, other units up to 0xFF become %XX and
// the rest %UXXXX, in upper case. Example: "a b" gives "a%20b". A backslash in a name is written
// %5C, so it never decodes as '/'.
QString encodeName(const QString &name)
{
    QString raw;
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
            c == u'_' || c == u'-' || c == u'.')
            raw += ch;
        else if (c == u'/')
            raw += u'\\';
        else if (c <= 0xFF)
            raw += QStringLiteral("%%1").arg(static_cast<int>(c), 2, 16, QChar(u'0')).toUpper();
        else
            raw += QStringLiteral("%U%1").arg(static_cast<int>(c), 4, 16, QChar(u'0')).toUpper();
    }
    return raw;
}

// A line starting with '[' is a header; the name runs to the first ']', or to the end of the line
// when there is none, so "[Game" names Game.
std::optional<QString> sectionName(QStringView line)
{
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype end = line.indexOf(u']');
    return decodeName(line.mid(1, end < 0 ? -1 : end - 1));
}

// The key of an entry line, or none for a comment or a line without '='.
std::optional<QString> entryKey(QStringView line)
{
    // find tests for a header first, so a '[' line never reaches here; entryKey and value both
    // split at the first '='.
    const qsizetype equals = line.indexOf(u'=');
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') || equals < 0)
        return std::nullopt;
    return decodeName(line.left(equals).trimmed());
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Appends the character of a \x or octal escape, whose digits run on as long as they last.
qsizetype appendNumberEscape(QString &out, QStringView raw, qsizetype at, int base)
{
    // Digits past a code point's range are still consumed but stop growing the value, so it cannot
    // overflow; such a character is dropped, as is a \x with no digits. Example: \x41 and octal
    // \101 both give 'A'.
    char32_t value = 0;
    bool any = false;
    while (at < raw.size()) {
        const int digit = hexValue(raw[at]);
        if (digit < 0 || digit >= base)
            break;
        if (value < 0x110000)
            value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
        any = true;
        ++at;
    }
    if (any && value < 0x110000)
        out += QString::fromUcs4(&value, 1);
    return at;
}
} // namespace

IniFile::IniFile(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // A byte order mark stays a character of the first line, so that it is written back.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    // Splitting on '\n' alone keeps any '\r' on its line, so Windows line ends survive setValue
    // and bytes.
    m_lines = QString(utf8(bytes)).split(u'\n');
    // A final newline leaves one empty piece; dropping it keeps bytes from adding a blank line on
    // each round trip.
    if (m_lines.last().isEmpty())
        m_lines.removeLast();
}

// Each header naming the section in any spelling turns matching on, any other header turns it off,
// and the first matching entry returns at once. sectionEnd moves only inside the section's first
// block, to the line after its header and then after each entry there, so a new key lands after
// that block's last entry, before blank or comment lines. Example: "[A]", "x=1", "", "[B]" gives
// sectionEnd 2.
IniFile::Place IniFile::find(const QString &section, const QString &key) const
{
    Place place;
    bool inSection = false;
    bool firstBlock = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView line = content(m_lines[i], i);
        if (const std::optional<QString> name = sectionName(line)) {
            inSection = sameName(*name, section);
            firstBlock = inSection && place.sectionEnd < 0;
            if (firstBlock)
                place.sectionEnd = i + 1;
            continue;
        }
        const std::optional<QString> name = entryKey(line);
        if (!inSection || !name)
            continue;
        if (sameName(*name, key)) {
            place.entry = i;
            return place;
        }
        if (firstBlock)
            place.sectionEnd = i + 1;
    }
    return place;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const Place place = find(section, key);
    if (place.entry < 0)
        return std::nullopt;
    const QString &line = m_lines[place.entry];
    // The raw text starts right after the first '=', untrimmed; decodeValue skips the leading
    // blanks.
    QStringView raw = QStringView(line).mid(line.indexOf(u'=') + 1);
    if (raw.endsWith(u'\r'))
        raw.chop(1);
    return decodeValue(raw);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &text)
{
    const Place place = find(section, key);
    if (place.entry >= 0) {
        // The key keeps its spelling and everything before the '='.
        QString &line = m_lines[place.entry];
        const bool carriageReturn = line.endsWith(u'\r');
        // Only what follows the '=' changes; example: "Volume = 3" set to 5 becomes "Volume =5".
        line = line.left(line.indexOf(u'=') + 1) + encodeValue(text);
        if (carriageReturn)
            line += u'\r';
        return;
    }
    // A new entry is written encoded, with no spaces around the '='.
    const QString entry = encodeName(key) + u'=' + encodeValue(text);
    if (place.sectionEnd >= 0) {
        m_lines.insert(place.sectionEnd, entry);
        return;
    }
    // A new section follows a blank line unless the file is empty or already ends in one;
    // content() makes a line holding only '\r' count as blank.
    if (!m_lines.isEmpty() && !content(m_lines.last(), m_lines.size() - 1).isEmpty())
        m_lines.append(QString());
    m_lines.append(u'[' + encodeName(section) + u']');
    m_lines.append(entry);
}

QByteArray IniFile::bytes() const
{
    // Every line, the last included, ends with '\n', after any '\r' it kept.
    QByteArray out;
    for (const QString &line : m_lines) {
        out += line.toUtf8();
        out += '\n';
    }
    return out;
}

// Leading blanks are skipped; each double quote toggles quoting and is dropped, so quoted and
// plain parts may alternate; an unquoted ';' ends the value; escapes follow C. kept marks the end
// of the last character that must stay, so plain trailing blanks are cut but quoted or escaped
// ones stay. Example: ' "a b " ; note' gives "a b ".
QString IniFile::decodeValue(QStringView raw)
{
    QString out;
    qsizetype kept = 0; // the length without unquoted trailing blanks
    bool quoted = false;
    qsizetype i = 0;
    while (i < raw.size() && isBlank(raw[i]))
        ++i;
    while (i < raw.size()) {
        const QChar ch = raw[i++];
        if (ch == u'"') {
            quoted = !quoted;
        } else if (ch == u';' && !quoted) {
            break;
        } else if (ch == u'\\' && i < raw.size()) {
            const QChar escaped = raw[i++];
            switch (escaped.unicode()) {
            case u'a':
                out += QChar(u'\a');
                break;
            case u'b':
                out += QChar(u'\b');
                break;
            case u'f':
                out += QChar(u'\f');
                break;
            case u'n':
                out += QChar(u'\n');
                break;
            case u'r':
                out += QChar(u'\r');
                break;
            case u't':
                out += QChar(u'\t');
                break;
            case u'v':
                out += QChar(u'\v');
                break;
            case u'"':
            case u'\'':
            case u'\\':
            case u'?':
                out += escaped;
                break;
            case u'x':
                i = appendNumberEscape(out, raw, i, 16);
                break;
            default:
                if (escaped >= u'0' && escaped <= u'7') {
                    // Octal begins with the digit just read, hence i - 1.
                    i = appendNumberEscape(out, raw, i - 1, 8);
                } else { // not an escape: a backslash written by hand, as in a path
                    out += ch;
                    out += escaped;
                }
            }
        } else {
            out += ch;
            if (quoted || !isBlank(ch))
                kept = out.size();
            continue;
        }
        kept = out.size();
    }
    out.truncate(kept);
    // Undoes encodeValue's doubling; a single leading '@' is kept as written.
    if (out.startsWith(QStringLiteral("@@")))
        out.remove(0, 1);
    return out;
}

// A leading '@' is doubled, and control characters, '"' and backslash are escaped. After a \0 or
// \xN escape a following hex digit is written as its own \x escape, because decodeValue would read
// it into the number, and the flag stays set for a run of them: a NUL then "12" becomes
// \0\x31\x32, not \012.
QString IniFile::encodeValue(const QString &text)
{
    const QString value = text.startsWith(u'@') ? u'@' + text : text;
    QString out;
    bool needsQuotes = false;
    bool escapeNextHexDigit = false; // after a number escape, which would run on into it
    for (const QChar ch : value) {
        const char16_t c = ch.unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        if (escapeNextHexDigit && hexValue(ch) >= 0) {
            out += QStringLiteral("\\x") + QString::number(c, 16);
            continue;
        }
        escapeNextHexDigit = false;
        switch (c) {
        case u'\0':
            out += QStringLiteral("\\0");
            escapeNextHexDigit = true;
            break;
        case u'\a':
            out += QStringLiteral("\\a");
            break;
        case u'\b':
            out += QStringLiteral("\\b");
            break;
        case u'\f':
            out += QStringLiteral("\\f");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\v':
            out += QStringLiteral("\\v");
            break;
        case u'"':
        case u'\\':
            out += u'\\';
            out += ch;
            break;
        default:
            if (c <= 0x1F) {
                out += QStringLiteral("\\x") + QString::number(c, 16);
                escapeNextHexDigit = true;
            } else {
                out += ch;
            }
        }
    }
    // Only spaces need checking at the ends: a tab is already written as \t.
    if (needsQuotes || out.startsWith(u' ') || out.endsWith(u' '))
        out = u'"' + out + u'"';
    return out;
}
