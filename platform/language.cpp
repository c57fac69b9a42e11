/*
 * Picks French or English from a stored choice or the locale environment and installs the matching
 * translators. One static Translators record, made on first use, holds the chosen language, the
 * system locale and the two translators; setProgramLanguage replaces them and programLanguage
 * reads the language back.
 */
#include "platform/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace
{
bool asksForFrench(const QString &value)
{
    // "fr" alone or followed by a non-letter counts, so "fr_CA.UTF-8" is French and "fry" is not.
    return value.startsWith(QLatin1String("fr")) && (value.size() == 2 || !value.at(2).isLetter());
}

struct Translators {
    Language language = Language::English;
    // Taken when the record is first made, which setProgramLanguage does before it changes the
    // default, so later calls still see the system's own locale.
    QLocale systemLocale = QLocale();
    std::unique_ptr<QTranslator> game;
    std::unique_ptr<QTranslator> qt;
};

Translators &translators()
{
    static Translators t;
    return t;
}
} // namespace

LocaleEnvironment LocaleEnvironment::fromProcess()
{
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

Language systemLanguage(const LocaleEnvironment &env)
{
    // The first non-empty variable decides: LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, then
    // LANG; with LC_ALL=fr_FR and LANG=en_US the answer is French. All empty gives English.
    for (const QString &value :
         {env.language.section(u':', 0, 0), env.lcAll, env.lcMessages, env.lang}) {
        if (!value.isEmpty())
            return asksForFrench(value) ? Language::French : Language::English;
    }
    return Language::English;
}

Language decideLanguage(const LocaleEnvironment &env, const QString &storedChoice)
{
    if (storedChoice == QLatin1String("fr"))
        return Language::French;
    if (storedChoice == QLatin1String("en"))
        return Language::English;
    // Any other stored text, the empty one included, leaves the choice to the environment.
    return systemLanguage(env);
}

QString languageCode(Language language)
{
    return language == Language::French ? QStringLiteral("fr") : QStringLiteral("en");
}

QLocale numberLocale(Language language, const QLocale &system)
{
    // French on a non-French system formats numbers as Canadian French; otherwise the system's own
    // formats stay.
    if (language == Language::English || system.language() == QLocale::French)
        return system;
    return QLocale(QLocale::French, QLocale::Canada);
}

QString pictureLanguageFolder(Language language)
{
    return language == Language::French ? QStringLiteral("fr/") : QString();
}

Language programLanguage()
{
    return translators().language;
}

void setProgramLanguage(Language language)
{
    Translators &t = translators();
    if (t.game)
        QCoreApplication::removeTranslator(t.game.get());
    if (t.qt)
        QCoreApplication::removeTranslator(t.qt.get());
    t.game.reset();
    t.qt.reset();
    t.language = language;
    QLocale::setDefault(numberLocale(language, t.systemLocale));
    // English needs only its plural forms ("1 province", "2 provinces"); removing a translator
    // or installing one tells every window.
    t.game = std::make_unique<QTranslator>();
    // A .qm that fails to load leaves the game's texts untranslated, with no error.
    if (t.game->load(QStringLiteral(":/i18n/maplore_%1.qm").arg(languageCode(language))))
        QCoreApplication::installTranslator(t.game.get());
    if (language == Language::English)
        return;
    t.qt = std::make_unique<QTranslator>();
    // Qt's own strings come from Qt's installed translations; without them they stay English.
    if (t.qt->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t.qt.get());
}
