#include "platform/key_gate.h"

#include <QKeyEvent>
#include <QWindow>

KeyGate::KeyGate(QObject *parent) : QObject(parent) {}

bool KeyGate::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return !letThrough(window, static_cast<QKeyEvent *>(event));
    case QEvent::Hide:
        // Shown again, the window starts afresh: a key still held from before does not count.
        forgetWindow(window);
        return false;
    default:
        return false;
    }
}

bool KeyGate::letThrough(QWindow *window, QKeyEvent *event)
{
    HeldKey &held = m_keys[event->key()];
    if (!window->isVisible())
        return false;
    const bool owned = held.window == window;
    if (event->type() == QEvent::KeyRelease) {
        held.releasedAt = event->timestamp();
        return owned;
    }
    // A repeat comes as a release and a press with one time stamp; events sent to a window carry
    // no real time stamp (0), and two of them say nothing about a repeat.
    const bool repeat =
        event->isAutoRepeat() || (event->timestamp() != 0 && event->timestamp() == held.releasedAt);
    if (repeat)
        return owned;
    // The shortcut check comes just before its press, which takes the key for this window.
    if (event->type() == QEvent::KeyPress)
        held.window = window;
    return true;
}

void KeyGate::forgetWindow(const QWindow *window)
{
    for (HeldKey &held : m_keys) {
        if (held.window == window)
            held.window = nullptr;
    }
}
