#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>
#include <functional>
#include <gtest/gtest.h>

// Drives the windows the way the player's time and hands would, without waiting for real time.

// One tick of a running timer, delivered as the event loop would deliver it.
inline void tick(QTimer *timer, int times = 1)
{
    ASSERT_NE(timer, nullptr);
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(timer->isActive()) << timer->objectName().toStdString() << " tick " << i;
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }
}

// Acts on the modal window of that name once it is open (a modal window runs its own loop, so
// the action is queued before the window opens). The action receives the window. The watch
// ends with the owner, a test's own object, if the window never opens.
inline void whenModalOpens(QObject *owner, const QString &objectName,
                           std::function<void(QWidget *)> act)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, objectName, act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != objectName || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}
