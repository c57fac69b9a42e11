#pragma once

#include "platform/random_source.h"
#include "platform/settings_store.h"
#include "platform/time_source.h"

#include <functional>

// What the windows take from the world: the settings store, chance, time and the blocking
// pause at the end of a game. The program passes the real ones; tests pass their own.
struct Services {
    SettingsStore settings;
    RandomSource *random = nullptr;
    TimeSource *time = nullptr;
    std::function<void(int milliseconds)> pause;
};

// The user's settings store, the seeded random source, the monotonic clock and a real sleep.
Services programServices();
