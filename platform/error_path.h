#pragma once

#include "platform/error.h"

#include <QApplication>
#include <functional>

// The program-wide error path: the error's number and description in a message box, then the
// process ends at once with a non-zero status, so no later step of an interrupted chain runs
// (quitting the event loop would let nested modal loops return and carry on).
[[noreturn]] void takeErrorPath(const MapError &error);

// The message box's text: the number and the description, in the program's language.
QString errorMessageText(const MapError &error);

// Exit status of a process that ended through the error path.
inline constexpr int kErrorPathExitStatus = 3;

// Tests replace the message box (it would wait for a click); the process still ends.
using ErrorReporter = std::function<void(const MapError &)>;
void setErrorReporter(ErrorReporter reporter);

// Catches what no handler handled, from any event: a click, a key, a timer, or one inside a
// modal window's loop. Exceptions never cross Qt's event loop.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs a step outside the event loop (main's set-up) under the same guard.
void runGuarded(const std::function<void()> &step);
