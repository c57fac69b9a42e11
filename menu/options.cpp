/*
 * Reads the three game options into GameState and writes each one back when it is toggled. It also
 * reads and stores the language choice under the same application name. As in the map choice,
 * reads use the section "Properties" and writes use "properties".
 */
#include "menu/options.h"

#include "game/game_state.h"
#include "platform/language.h"
#include "platform/settings_store.h"

namespace
{
const QString kApp = QStringLiteral("Vexmoor");
const QString kReadSection = QStringLiteral("Properties");
const QString kWriteSection = QStringLiteral("properties");
const QString kLeaveNames = QStringLiteral("leavenames");
const QString kLeaveStates = QStringLiteral("leavestates");
const QString kPlayCapitals = QStringLiteral("playcapitals");
const QString kLanguage = QStringLiteral("language");
} // namespace

void readOptions(GameState &state, const SettingsStore &store)
{
    state.optLeaveNames = store.readBool(kApp, kReadSection, kLeaveNames, true);
    // optLeaveShapes is stored under the key "leavestates".
    state.optLeaveShapes = store.readBool(kApp, kReadSection, kLeaveStates, true);
    state.optPlayCapitals = store.readBool(kApp, kReadSection, kPlayCapitals, false);
}

void toggleLeaveShapes(GameState &state, const SettingsStore &store)
{
    state.optLeaveShapes = !state.optLeaveShapes;
    store.writeBool(kApp, kWriteSection, kLeaveStates, state.optLeaveShapes);
}

void toggleNameOption(GameState &state, const SettingsStore &store, int index)
{
    // Any other index toggles nothing, but both entries below are still written with their current
    // values.
    if (index == 0 || index == 1)
        state.optLeaveNames = !state.optLeaveNames;
    else if (index == 2 || index == 3)
        state.optPlayCapitals = !state.optPlayCapitals;
    // Both are written on every call, whichever option changed.
    store.writeBool(kApp, kWriteSection, kPlayCapitals, state.optPlayCapitals);
    store.writeBool(kApp, kWriteSection, kLeaveNames, state.optLeaveNames);
}

QString readLanguageChoice(const SettingsStore &store)
{
    return store.read(kApp, kReadSection, kLanguage, QString());
}

void storeLanguageChoice(const SettingsStore &store, Language language)
{
    // The stored text is languageCode's result for the language.
    store.write(kApp, kWriteSection, kLanguage, languageCode(language));
}
