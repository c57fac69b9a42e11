#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWindow;

// Lets a key act only on the window it went down in, and only while that window is shown.
//
// A key can be held down, in the X server's view, from before a window was shown: a player still
// holding Escape as the board closes, or a tool that sends a key to a window with the key going
// down through the keyboard and coming up as an event sent to the window, which the X server
// never sees, so the key repeats until it is pressed again. Its repeats, release and press pairs
// with one time stamp, would reach the next window that takes the focus: Escape would end the
// next game as the board opens, Return would close the next score summary. The gate also keeps
// every key event from a window that is hidden or not yet shown.
//
// It sits on the application and judges each key event as it reaches a top-level window, before
// any control of that window sees it.
class KeyGate : public QObject
{
    Q_OBJECT
public:
    explicit KeyGate(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One key's last press: the window it went down in and the time of its last release.
    struct HeldKey {
        QPointer<QWindow> window;
        quint64 releasedAt = 0;
    };

    bool letThrough(QWindow *window, QKeyEvent *event);
    void forgetWindow(const QWindow *window);

    QHash<int, HeldKey> m_keys;
};
