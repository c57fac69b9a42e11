// The French translation in the repository: complete, up to date with the code, and equal to
// the English text only where a listed reason says so.
#include "support/temp_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace
{
struct Message {
    QStringList translations; // one, or one per plural form
    QString type;             // "" when finished
};
using Key = std::pair<QString, QString>; // context, source text

// Parses a Qt Linguist .ts file into a map keyed by context and source text. It walks the XML as a
// stream: a context's name element sets the context for every later message, a message's start
// resets the per-message state, and only the message's end element stores it. A later duplicate
// key therefore replaces the earlier one. Failures to open or parse are reported through EXPECT,
// and whatever was read is still returned.
QMap<Key, Message> readTs(const QString &path)
{
    QMap<Key, Message> messages;
    QFile file(path);
    // A failed open is reported but does not stop the function; the parse check at the end then
    // reports what the reader met.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QString context, source;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        // Text between elements and every end element other than a message's are skipped here.
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                messages.insert({context, source}, message);
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Reset at each message's start so that a message without a translation element does
            // not inherit the previous message's forms or type.
            message = {};
            source.clear();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // An absent type attribute reads as an empty string, which the checks take as a
            // finished text.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            const bool plural = xml.attributes().hasAttribute(QLatin1String("numerus")) || false;
            Q_UNUSED(plural);
            // Read the text, or the plural forms inside.
            QString text;
            // Reads up to the closing translation tag by hand instead of with readElementText,
            // because a plural translation holds numerusform children whose texts are collected
            // one by one. The atEnd guard ends the loop on a truncated file.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) &&
                   !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.translations.append(xml.readElementText());
            }
            // With no numerusform children, the gathered character data is the single translation.
            // With forms, the whitespace between them that was collected in text is dropped.
            if (message.translations.isEmpty())
                message.translations.append(text);
        }
    }
    // A malformed file fails here, after the part before the error has been stored.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The texts French writes as English does, and why.
const std::pair<Key, const char *> kSameInFrench[] = {
    {{"Form3", "Options"}, "the same word in French"},
    {{"PracticeSummary", "%n provinces"}, "French writes the plural as English does"},
    {{"ScoreSummary", "-%n points"}, "French writes the plural as English does"},
    {{"ClassWindow", "Messages"}, "the same word in French"},
    {{"ClassWindow", "A4"}, "a paper size's name"},
};

// Returns the listed reason for a key, or an empty string when the key is not in kSameInFrench;
// the test uses only whether the result is empty.
QString sameReason(const Key &key)
{
    for (const auto &[k, reason] : kSameInFrench)
        if (QString::fromUtf8(k.first.toUtf8()) == key.first && k.second == key.second)
            return QString::fromUtf8(reason);
    return {};
}

// Collects every %digit and %n marker of a text, sorted so that a translation may reorder them.
// Repeats are kept, so "%1 %1" differs from "%1". Example: "%2 of %1" gives ["%1", "%2"], as does
// "%1 sur %2".
QStringList placeholders(const QString &text)
{
    QStringList found;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("%(\\d|n)")).globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured());
    found.sort();
    return found;
}

// MAPLORE_SOURCE_DIR is joined to the path as a string literal at compile time, so the test reads
// the .ts file in the source tree.
const QString kTs = QStringLiteral(MAPLORE_SOURCE_DIR "/translations/maplore_fr.ts");

TEST(FrenchTranslation, EveryTextFinishedWithItsPlaceholdersAndDifferentUnlessListed)
{
    const QMap<Key, Message> messages = readTs(kTs);
    // A floor on the count keeps a file that reads as nearly empty from passing every check below
    // with nothing to check.
    ASSERT_GT(messages.size(), 50);
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        const std::string what = (it.key().first + u' ' + it.key().second).toStdString();
        // Any type attribute fails the text, whatever its value.
        EXPECT_TRUE(it->type.isEmpty()) << what << " is " << it->type.toStdString();
        for (const QString &french : it->translations) {
            EXPECT_FALSE(french.isEmpty()) << what;
            // Each form of a plural must carry the source's placeholders, so a French plural form
            // that drops %n fails.
            EXPECT_EQ(placeholders(french), placeholders(it.key().second)) << what;
        }
        // A plural's forms count as the same when one of them is (French "%n provinces").
        if (it->translations.contains(it.key().second))
            EXPECT_FALSE(sameReason(it.key()).isEmpty())
                << what << ": French equals English without a listed reason";
        else
            EXPECT_TRUE(sameReason(it.key()).isEmpty())
                << what << ": listed as the same in French, but it is not";
    }
    // The reverse check keeps the list from holding entries for texts that are no longer in the
    // file.
    for (const auto &[key, reason] : kSameInFrench)
        EXPECT_TRUE(messages.contains(key)) << key.second.toStdString() << " is not in the file";
}

// The folders lupdate reads, from the one list that scripts/update_translations.sh reads too.
QStringList sourceFolders()
{
    QFile file(QStringLiteral(MAPLORE_SOURCE_DIR "/translations/sources.txt"));
    // A missing list fails here but yields an empty list, so every folder of the program is then
    // also reported as not listed.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "translations/sources.txt";
    QStringList folders;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString folder = line.trimmed();
        // One folder per line: surrounding spaces are trimmed, and blank lines and lines starting
        // with # are skipped.
        if (!folder.isEmpty() && !folder.startsWith(u'#'))
            folders.append(folder);
    }
    return folders;
}

// Every folder the build adds that holds code, but the tests' and the benchmarks', is in the
// list: a folder left out loses its French at the next update of the translations.
TEST(TranslationSources, ListEveryFolderOfTheProgramWithCode)
{
    const QStringList listed = sourceFolders();
    QFile cmake(QStringLiteral(MAPLORE_SOURCE_DIR "/CMakeLists.txt"));
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly | QIODevice::Text));
    // Only a name of word characters alone in the parentheses matches, so a call like
    // add_subdirectory(src/ui) or one with more arguments is not counted.
    const QRegularExpression added(QStringLiteral("add_subdirectory\\((\\w+)\\)"));
    QStringList withCode;
    for (const QRegularExpressionMatch &match :
         added.globalMatch(QString::fromUtf8(cmake.readAll()))) {
        const QString folder = match.captured(1);
        if (folder == QLatin1String("tests") || folder == QLatin1String("benchmarks"))
            continue;
        // A folder counts as code when any .cpp or .h file lies in it or in a folder below it;
        // hasNext on the fresh iterator asks only whether a first file exists.
        QDirIterator code(QStringLiteral(MAPLORE_SOURCE_DIR "/") + folder,
                          {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                          QDirIterator::Subdirectories);
        if (code.hasNext())
            withCode.append(folder);
    }
    // A floor on the count keeps a CMakeLists.txt that matches nothing from passing the checks
    // below with an empty list.
    ASSERT_GE(withCode.size(), 8);
    // The list is checked in both directions: each folder with code must be listed, and each
    // listed name must be such a folder.
    for (const QString &folder : withCode)
        EXPECT_TRUE(listed.contains(folder))
            << folder.toStdString() << " is not in translations/sources.txt";
    for (const QString &folder : listed)
        EXPECT_TRUE(withCode.contains(folder))
            << folder.toStdString() << " in translations/sources.txt is no folder of the program";
}

// lupdate reads the code afresh, as scripts/update_translations.sh does, into a file of the
// folder. Every line it prints about a source file is a warning: a text it could not extract (a
// tr() without context, a class it cannot see) reaches the screen untranslated.
QMap<Key, Message> textsInCode(const TempFolder &folder, QStringList options = {})
{
    // Any earlier fresh.ts is removed so that lupdate writes the file from nothing instead of
    // merging into an old one.
    const QString fresh = folder.file(QStringLiteral("fresh.ts"));
    QFile::remove(fresh);
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(MAPLORE_SOURCE_DIR));
    // Merged channels put lupdate's errors and its normal output into one stream, which the
    // warning scan below reads line by line.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // The caller's options, such as -pluralonly, come first. -no-obsolete keeps texts the code no
    // longer has out of the file, and -locations none leaves out file positions.
    options << QStringLiteral("-I") << QStringLiteral(".") << QStringLiteral("-no-obsolete")
            << QStringLiteral("-locations") << QStringLiteral("none") << sourceFolders()
            << QStringLiteral("-ts") << fresh;
    lupdate.start(QStringLiteral(MAPLORE_LUPDATE), options);
    // Two minutes at most; a run that times out fails here, and its output is still checked.
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    const QString output = QString::fromUtf8(lupdate.readAll());
    EXPECT_EQ(lupdate.exitCode(), 0) << output.toStdString();
    // A line that names a .cpp or .h file with a line number, or that holds "warning" or "error"
    // in any case, counts as a warning.
    const QRegularExpression warning(QStringLiteral("\\.(cpp|h):\\d+:|warning|error"),
                                     QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : output.split(u'\n'))
        EXPECT_FALSE(warning.match(line).hasMatch()) << "lupdate: " << line.toStdString();
    return readTs(fresh);
}

TEST(FrenchTranslation, HoldsExactlyTheTextsTheCodeAsksFor)
{
    TempFolder folder;
    const QMap<Key, Message> inCode = textsInCode(folder);
    const QMap<Key, Message> inFile = readTs(kTs);
    // The same floor as for the file read alone: a run of lupdate that extracts almost nothing
    // fails here instead of passing every comparison.
    ASSERT_GT(inCode.size(), 50);
    // Only keys are compared, in both directions: a text the code asks for that the file lacks,
    // and a text the file keeps that the code has dropped.
    for (auto it = inCode.cbegin(); it != inCode.cend(); ++it)
        EXPECT_TRUE(inFile.contains(it.key()))
            << "not translated: " << (it.key().first + u' ' + it.key().second).toStdString();
    for (auto it = inFile.cbegin(); it != inFile.cend(); ++it)
        EXPECT_TRUE(inCode.contains(it.key()))
            << "no longer in the code: " << (it.key().first + u' ' + it.key().second).toStdString();
}

TEST(EnglishPluralForms, EveryCountedTextHasItsTwoEnglishForms)
{
    // English needs a translation only for its plurals: "1 province", "2 provinces".
    TempFolder folder;
    // -pluralonly keeps only the texts with a count, and those are the only texts the English file
    // must hold.
    const QMap<Key, Message> counted = textsInCode(folder, {QStringLiteral("-pluralonly")});
    const QMap<Key, Message> english =
        readTs(QStringLiteral(MAPLORE_SOURCE_DIR "/translations/maplore_en.ts"));
    ASSERT_GE(counted.size(), 5);
    // QMap keys come out sorted, so equal lists mean the English file holds exactly the counted
    // texts.
    EXPECT_EQ(english.keys(), counted.keys());
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const std::string what = it.key().second.toStdString();
        EXPECT_TRUE(it->type.isEmpty()) << what << " is " << it->type.toStdString();
        // English has two forms. The ASSERT stops at the first text with any other count, before
        // [1] below would index past the end.
        ASSERT_EQ(it->translations.size(), 2) << what;
        // The second form must be the source itself, e.g. "%n provinces"; the first, the singular,
        // need only keep the same placeholders.
        EXPECT_EQ(it->translations[1], it.key().second) << what << ": the plural is the source";
        EXPECT_EQ(placeholders(it->translations[0]), placeholders(it.key().second)) << what;
    }
}
} // namespace
