#pragma once

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QWidget>
#include <atomic>
#include <thread>
#include <unistd.h>

// Presses a control as a screen reader does: AT-SPI's DoAction on the accessibility bus, sent
// from a thread of its own, since this program's own thread is the one that answers it. Needs
// the accessibility bus (tests/support/accessibility_bus.sh) and Qt's bridge switched on.
class AtSpiPress
{
public:
    // Finds this program's bridge on the accessibility bus; empty when there is none.
    static QString bridgeName(const QDBusConnection &bus)
    {
        const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
        for (const QString &name : names.value()) {
            if (!name.startsWith(u':') || name == bus.baseService())
                continue;
            const QDBusReply<uint> pid = bus.interface()->servicePid(name);
            if (pid.isValid() && pid.value() == static_cast<uint>(::getpid()))
                return name;
        }
        return QString();
    }

    // Starts the press of the control's first action (press, or toggle for a tick box).
    explicit AtSpiPress(QWidget *control)
    {
        const QDBusMessage address =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) {
            m_error = QStringLiteral("no accessibility bus: ") + address.errorMessage();
            return;
        }
        QDBusConnection bus = QDBusConnection::connectToBus(
            address.arguments().constFirst().toString(), QStringLiteral("maplore.test.atspi"));
        const QString bridge = bridgeName(bus);
        if (bridge.isEmpty()) {
            m_error = QStringLiteral("the program is not on the accessibility bus");
            return;
        }
        const QString path =
            QStringLiteral("/org/a11y/atspi/accessible/%1")
                .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(control)));
        QDBusMessage call = QDBusMessage::createMethodCall(
            bridge, path, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"));
        call << 0;
        m_thread = std::thread([this, bus, call] {
            const QDBusMessage reply = bus.call(call, QDBus::Block, 30000);
            m_succeeded = reply.type() == QDBusMessage::ReplyMessage &&
                          !reply.arguments().isEmpty() && reply.arguments().constFirst().toBool();
            if (!m_succeeded)
                m_error = reply.errorMessage();
            m_answered = true;
        });
    }
    ~AtSpiPress()
    {
        if (m_thread.joinable())
            m_thread.join();
        QDBusConnection::disconnectFromBus(QStringLiteral("maplore.test.atspi"));
    }
    AtSpiPress(const AtSpiPress &) = delete;
    AtSpiPress &operator=(const AtSpiPress &) = delete;

    // The program has answered the press.
    bool answered() const { return m_answered; }
    // It answered that the action was done.
    bool succeeded() const { return m_answered && m_succeeded; }
    // Why it did not, once answered (or why it was never sent).
    QString error() const { return m_answered || !m_thread.joinable() ? m_error : QString(); }

private:
    std::thread m_thread;
    std::atomic<bool> m_answered{false};
    bool m_succeeded = false;
    QString m_error;
};
