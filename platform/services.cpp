/*
 * Bundles the shared settings, random source and clock with a pause that blocks the calling
 * thread.
 */
#include "platform/services.h"

#include <QThread>

Services programServices()
{
    Services services{SettingsStore::userStore(), &programRandom(), &programTime(), {}};
    services.pause = [](int milliseconds) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    };
    return services;
}
