// The French translation in the repository: complete, up to date with the code, and equal to
// the English text only where a listed reason says so.
#include "support/temp_folder.h"

#include <QDir>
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

QMap<Key, Message> readTs(const QString &path)
{
    QMap<Key, Message> messages;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QString context, source;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                messages.insert({context, source}, message);
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = {};
            source.clear();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            const bool plural = xml.attributes().hasAttribute(QLatin1String("numerus")) || false;
            Q_UNUSED(plural);
            // Read the text, or the plural forms inside.
            QString text;
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) &&
                   !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.translations.append(xml.readElementText());
            }
            if (message.translations.isEmpty())
                message.translations.append(text);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The texts French writes as English does, and why.
const std::pair<Key, const char *> kSameInFrench[] = {
    {{"Catalogue", "Alberta"}, "a proper name, the same in French"},
    {{"Catalogue", "Manitoba"}, "a proper name, the same in French"},
    {{"Catalogue", "Nunavut"}, "a proper name, the same in French"},
    {{"Catalogue", "Ontario"}, "a proper name, the same in French"},
    {{"Catalogue", "Québec"}, "the province's name is French already"},
    {{"Catalogue", "Saskatchewan"}, "a proper name, the same in French"},
    {{"Catalogue", "Yukon"}, "a proper name, the same in French"},
    {{"Catalogue", "Edmonton"}, "a city's name"},
    {{"Catalogue", "Victoria"}, "a city's name"},
    {{"Catalogue", "Fredericton"}, "a city's name"},
    {{"Catalogue", "St. John's"}, "French usage keeps the English name of Newfoundland's capital"},
    {{"Catalogue", "Yellowknife"}, "a city's name"},
    {{"Catalogue", "Halifax"}, "a city's name"},
    {{"Catalogue", "Toronto"}, "a city's name"},
    {{"Catalogue", "Charlottetown"}, "a city's name"},
    {{"Catalogue", "Regina"}, "a city's name"},
    {{"Catalogue", "Whitehorse"}, "a city's name"},
    {{"Form3", "Options"}, "the same word in French"},
};

QString sameReason(const Key &key)
{
    for (const auto &[k, reason] : kSameInFrench)
        if (QString::fromUtf8(k.first.toUtf8()) == key.first && k.second == key.second)
            return QString::fromUtf8(reason);
    return {};
}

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

const QString kTs = QStringLiteral(MAPLORE_SOURCE_DIR "/translations/maplore_fr.ts");

TEST(FrenchTranslation, EveryTextFinishedWithItsPlaceholdersAndDifferentUnlessListed)
{
    const QMap<Key, Message> messages = readTs(kTs);
    ASSERT_GT(messages.size(), 50);
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        const std::string what = (it.key().first + u' ' + it.key().second).toStdString();
        EXPECT_TRUE(it->type.isEmpty()) << what << " is " << it->type.toStdString();
        for (const QString &french : it->translations) {
            EXPECT_FALSE(french.isEmpty()) << what;
            EXPECT_EQ(placeholders(french), placeholders(it.key().second)) << what;
            // A plural source shows %n; its forms may leave it out only where French does.
            if (french == it.key().second)
                EXPECT_FALSE(sameReason(it.key()).isEmpty())
                    << what << ": French equals English without a listed reason";
            else
                EXPECT_TRUE(sameReason(it.key()).isEmpty())
                    << what << ": listed as the same in French, but it is not";
        }
    }
    for (const auto &[key, reason] : kSameInFrench)
        EXPECT_TRUE(messages.contains(key)) << key.second.toStdString() << " is not in the file";
}

TEST(FrenchTranslation, HoldsExactlyTheTextsTheCodeAsksFor)
{
    // lupdate reads the code afresh; the file must hold every text it finds, and no others.
    TempFolder folder;
    const QString fresh = folder.file(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(MAPLORE_SOURCE_DIR));
    QStringList arguments{QStringLiteral("-silent"),    QStringLiteral("-no-obsolete"),
                          QStringLiteral("-locations"), QStringLiteral("none"),
                          QStringLiteral("app"),        QStringLiteral("game"),
                          QStringLiteral("menu"),       QStringLiteral("platform"),
                          QStringLiteral("scores"),     QStringLiteral("tools")};
    // The folders later features added, where they are.
    for (const char *folder : {"mistakes", "progress", "class"})
        if (QDir(QStringLiteral(MAPLORE_SOURCE_DIR)).exists(QLatin1String(folder)))
            arguments << QLatin1String(folder);
    arguments << QStringLiteral("-ts") << fresh;
    lupdate.start(QStringLiteral(MAPLORE_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const QMap<Key, Message> inCode = readTs(fresh);
    const QMap<Key, Message> inFile = readTs(kTs);
    ASSERT_GT(inCode.size(), 50);
    for (auto it = inCode.cbegin(); it != inCode.cend(); ++it)
        EXPECT_TRUE(inFile.contains(it.key()))
            << "not translated: " << (it.key().first + u' ' + it.key().second).toStdString();
    for (auto it = inFile.cbegin(); it != inFile.cend(); ++it)
        EXPECT_TRUE(inCode.contains(it.key()))
            << "no longer in the code: " << (it.key().first + u' ' + it.key().second).toStdString();
}
} // namespace
