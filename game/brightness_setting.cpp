/*
 * Reads the board's brightness from the settings store, passing 1.0 as the default and holding the
 * result within the brightness bounds. It writes the given value back unchanged.
 */
#include "game/brightness_setting.h"

#include "game/game_state.h"
#include "platform/settings_store.h"

double readBrightness(const SettingsStore &store)
{
    return clampBrightness(store.readDouble(QStringLiteral("Quillmere"),
                                            QStringLiteral("Properties"),
                                            QStringLiteral("mybrightness"), 1.0));
}

void saveBrightness(const SettingsStore &store, double brightness)
{
    store.writeDouble(QStringLiteral("Quillmere"), QStringLiteral("properties"),
                      QStringLiteral("myBrightness"), brightness);
}
