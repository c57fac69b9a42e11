#include "server/server_worker.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <libpq-fe.h>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct ServerWorker::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool quit = false;
    bool busy = false;
    // Counts finished pieces of work; the window's thread waits for its own number.
    unsigned long long finished = 0;
    unsigned long long handedOver = 0;
    // Written by the thread when a piece of work ends: wakes the window thread's loop.
    int doneSignal = -1;
    PGcancel *cancel = nullptr;
    // Every cancel object made, freed only with this: a late cancel may still use one.
    std::vector<PGcancel *> cancels;
    int socket = -1;
    PGconn *conn = nullptr; // used here only between pieces of work, under the mutex

    ~Shared()
    {
        for (PGcancel *c : cancels)
            PQfreeCancel(c);
        if (doneSignal >= 0)
            ::close(doneSignal);
    }

    void loop()
    {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return quit || !queue.empty(); });
                if (queue.empty())
                    return;
                work = std::move(queue.front());
                queue.pop_front();
                busy = true;
            }
            work();
            {
                const std::lock_guard lock(mutex);
                busy = false;
                ++finished;
            }
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(doneSignal, &one, sizeof one);
        }
    }
};

ServerWorker::ServerWorker() : m_shared(std::make_shared<Shared>())
{
    m_shared->doneSignal = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The thread keeps the shared part alive for as long as it runs.
    std::thread([shared = m_shared] { shared->loop(); }).detach();
}

ServerWorker::~ServerWorker()
{
    // The closing work was posted before; the thread ends after it. A thread stuck in opening a
    // connection ends when libpq's connect limit does.
    const std::lock_guard lock(m_shared->mutex);
    m_shared->quit = true;
    m_shared->wake.notify_one();
}

void ServerWorker::post(std::function<void()> work)
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->queue.push_back(std::move(work));
    ++m_shared->handedOver;
    m_shared->wake.notify_one();
}

std::function<void(void *)> ServerWorker::connectionTracker() const
{
    return [shared = m_shared](void *pgconn) {
        auto *conn = static_cast<PGconn *>(pgconn);
        PGcancel *cancel = conn != nullptr ? PQgetCancel(conn) : nullptr;
        const std::lock_guard lock(shared->mutex);
        if (cancel != nullptr)
            shared->cancels.push_back(cancel);
        shared->cancel = cancel;
        shared->socket = conn != nullptr ? PQsocket(conn) : -1;
        shared->conn = conn;
    };
}

bool ServerWorker::connectionLost() const
{
    const std::lock_guard lock(m_shared->mutex);
    if (m_shared->busy || !m_shared->queue.empty())
        return false;
    if (m_shared->socket < 0)
        return true;
    pollfd watch{m_shared->socket, POLLIN | POLLRDHUP, 0};
    if (::poll(&watch, 1, 0) == 0)
        return false;
    if (watch.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))
        return true;
    // Something to read is not yet a goodbye: TLS sends its own records (session tickets) after
    // the handshake, and a server may send a notice. libpq reads it without waiting (its socket
    // never blocks) and tells whether the connection is still good; no work runs meanwhile.
    return m_shared->conn == nullptr || PQconsumeInput(m_shared->conn) == 0 ||
           PQstatus(m_shared->conn) == CONNECTION_BAD;
}

bool ServerWorker::run(const std::function<void()> &work, QDeadlineTimer deadline)
{
    unsigned long long mine = 0;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->queue.push_back(work);
        mine = ++m_shared->handedOver;
        m_shared->wake.notify_one();
    }
    auto done = [this, mine] {
        const std::lock_guard lock(m_shared->mutex);
        return m_shared->finished >= mine;
    };
    QEventLoop loop;
    QSocketNotifier notifier(m_shared->doneSignal, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(m_shared->doneSignal, &count, sizeof count);
        if (done())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (!done()) {
        limit.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (done())
        return true;

    // Too late: the server is asked to stop the statement, and the socket is shut so that the
    // thread's wait for an answer ends now, whatever the server or the network does.
    bool cutOff = false;
    {
        const std::lock_guard lock(m_shared->mutex);
        if (m_shared->socket >= 0) {
            ::shutdown(m_shared->socket, SHUT_RDWR);
            cutOff = true;
        }
        // The cancel request opens a connection of its own, which a silent server may hold
        // for ever: it is sent from a thread of its own.
        if (PGcancel *cancel = m_shared->cancel)
            std::thread([shared = m_shared, cancel] {
                char message[256];
                PQcancel(cancel, message, sizeof message);
            }).detach();
    }
    if (!cutOff)
        return false;
    // The work ends with an error as soon as it reads again.
    while (!done()) {
        limit.start(std::chrono::milliseconds(50));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return false;
}
