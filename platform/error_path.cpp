/*
 * The path that every uncaught error takes. takeErrorPath writes the error to stderr and hands it
 * either to the installed reporter or to a message box. It then ends the process with _exit, so it
 * never comes back to its caller. GuardedApplication::notify catches exceptions thrown out of
 * event handlers, and runGuarded catches them around a single call; both send any other
 * std::exception down the same path as number 51.
 */
#include "platform/error_path.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>
#include <unistd.h>

namespace
{
// The fixed descriptions raised by the graphics library, which names no language: they are
// translated as they are shown.
[[maybe_unused]] const char *const kLibraryDescriptions[] = {
    QT_TRANSLATE_NOOP("Errors", "Overflow"),
    QT_TRANSLATE_NOOP("Errors", "Subscript out of range"),
    QT_TRANSLATE_NOOP("Errors", "No region to save"),
    QT_TRANSLATE_NOOP("Errors", "Unable to determine size of region"),
    QT_TRANSLATE_NOOP("Errors", "Unable to get region data"),
};

ErrorReporter &reporter()
{
    // A function-local static, so it exists before the first setErrorReporter call.
    static ErrorReporter current;
    return current;
}

void showMessageBox(const MapError &error)
{
    QMessageBox box(QMessageBox::Critical, programName(), errorMessageText(error), QMessageBox::Ok);
    // Plain text, so an error description is never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

QString errorMessageText(const MapError &error)
{
    return QCoreApplication::translate("ErrorPath", "Run-time error '%1':\n\n%2")
        .arg(error.number)
        .arg(QCoreApplication::translate("Errors", error.description.toUtf8().constData()));
}

void setErrorReporter(ErrorReporter r)
{
    reporter() = std::move(r);
}

void takeErrorPath(const MapError &error)
{
    std::fprintf(stderr, "%s\n", error.what());
    std::fflush(stderr);
    // An installed reporter replaces the message box. With neither a reporter nor an application
    // there is only the stderr line.
    if (reporter())
        reporter()(error);
    else if (QApplication::instance() != nullptr)
        showMessageBox(error);
    // _exit runs no destructors or exit handlers, so output still buffered is flushed by hand
    // first.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(kErrorPathExitStatus);
}

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const MapError &error) {
        // takeErrorPath ends the process, so control never leaves these handlers.
        takeErrorPath(error);
    } catch (const std::exception &error) {
        takeErrorPath(MapError(51, programName(), QString::fromLocal8Bit(error.what())));
    }
}

void runGuarded(const std::function<void()> &step)
{
    try {
        // Only MapError and std::exception are caught; anything else passes on.
        step();
    } catch (const MapError &error) {
        takeErrorPath(error);
    } catch (const std::exception &error) {
        takeErrorPath(MapError(51, programName(), QString::fromLocal8Bit(error.what())));
    }
}
