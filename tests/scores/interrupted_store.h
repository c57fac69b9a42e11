#pragma once

// Stores whose writing operations call the test inside their transaction, after the last
// statement and before the commit: the test throws there to show that the transaction leaves
// the list as it was, cuts the server's connection, or waits there to be killed.

#include "platform/error.h"
#include "scores/file_score_store.h"
#include "scores/server_score_store.h"

#include <functional>
#include <utility>

using BeforeCommit = std::function<void(const char *operation)>;

template <class Store> class InterruptedStore : public Store
{
public:
    template <class... Args>
    explicit InterruptedStore(BeforeCommit before, Args &&...args)
        : Store(std::forward<Args>(args)...), m_before(std::move(before))
    {
    }
    // The operations that follow commit as usual.
    void stopInterrupting() { m_before = {}; }

protected:
    void beforeCommit(const char *operation) override
    {
        if (m_before)
            m_before(operation);
    }

private:
    BeforeCommit m_before;
};

// Throws an injected failure, naming the operation it came in.
inline void injectFailure(const char *operation)
{
    throw MapError(5, QStringLiteral("test"),
                   QStringLiteral("injected in %1").arg(QLatin1String(operation)));
}
