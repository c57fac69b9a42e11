#pragma once

#include <QLocale>
#include <QString>

// The two languages the game speaks. Texts are written in English in the code and translated
// through Qt's translation system; the pictures with words come in a folder per language.
enum class Language { English, French };

// The locale variables that choose the system's language, as the environment holds them
// (empty when unset).
struct LocaleEnvironment {
    QString language;   // LANGUAGE, a colon-separated list
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG

    static LocaleEnvironment fromProcess();
};

// The system's language: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set
// decides (LANGUAGE by its first entry); French when it asks for fr, else English.
Language systemLanguage(const LocaleEnvironment &env);

// The game's language: the stored choice "fr" or "en" when there is one, else the system's.
Language decideLanguage(const LocaleEnvironment &env, const QString &storedChoice);

// The stored form of a choice: "fr" or "en".
QString languageCode(Language language);

// The locale numbers are written in (the time bonus's decimal separator): in English the
// user's own locale, whatever language it speaks (a German system shows a decimal comma); in
// French the user's locale when it is a French one, else Canadian French.
QLocale numberLocale(Language language, const QLocale &system);

// The folder, relative to a picture folder, that holds a language's pictures with words: ""
// for English, "fr/" for French.
QString pictureLanguageFolder(Language language);

// The language the program speaks now (English until setProgramLanguage is called).
Language programLanguage();

// Speaks the language from now on: installs (or removes) the game's translation and Qt's own
// for the standard buttons, and sets the default locale for numbers. Every window gets a
// LanguageChange event. The game's translation is built into the program; Qt's comes from the
// system (package qt6-translations-l10n) and is skipped when missing.
void setProgramLanguage(Language language);
