#pragma once

#include <QDeadlineTimer>
#include <functional>
#include <memory>

// A thread of its own for one server connection. Qt's connections belong to the thread that
// made them, and a server that stops answering must not hold the window: the window's thread
// hands each piece of work over and waits in a local event loop that repaints and runs timers
// (the clock of a running game, a window's fades) while the player's clicks and keys wait.
// Work is done one piece at a time, in the order given.
class ServerWorker
{
public:
    ServerWorker();
    // Hands the last piece of work (closing the connection) over and lets the thread end; waits
    // for it only while it is not stuck.
    ~ServerWorker();
    ServerWorker(const ServerWorker &) = delete;
    ServerWorker &operator=(const ServerWorker &) = delete;

    // Runs work on the thread and waits for it; true when it finished before the deadline.
    // Past the deadline the connection's statement is cancelled and its socket shut down, so
    // that work returns at once with an error; false is returned when it has. Work that has no
    // connection to cut off yet (opening it) is left to end on its own, so it must hold nothing
    // of the caller's: such work is given as shared data.
    bool run(const std::function<void()> &work, QDeadlineTimer deadline);

    // For work on the thread: called once the connection is open with the driver's handle (a
    // PGconn*), and with nullptr before it closes; the connection a late piece of work is cut
    // off on. The function stays usable after this object is gone.
    std::function<void(void *pgconn)> connectionTracker() const;

    // Between pieces of work: the server has closed the connection or said something unasked
    // (as it does before it ends a connection).
    bool connectionLost() const;

    // Hands work over to be done after everything before it, without waiting.
    void post(std::function<void()> work);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
