#include "platform/error_path.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace
{
struct ChildRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
};

ChildRun runChild(const QString &mode)
{
    QProcess child;
    child.start(QStringLiteral(ERROR_PATH_CHILD), {mode});
    ChildRun run;
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitCode();
    run.status = child.exitStatus();
    run.out = QString::fromLocal8Bit(child.readAllStandardOutput());
    return run;
}
} // namespace

class ErrorPath : public ::testing::TestWithParam<const char *>
{
};

// An error that no handler handles shows its number and description and ends the process at
// once with a non-zero status: nothing after the failing step runs, not even in an outer loop.
TEST_P(ErrorPath, ReportsThenEndsTheProcessBeforeAnyLaterStep)
{
    const ChildRun run = runChild(QString::fromUtf8(GetParam()));
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, kErrorPathExitStatus) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("raising\nreported 26010: No region to save\n")))
        << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("after"))) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("later"))) << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(FromEveryKindOfEvent, ErrorPath,
                         ::testing::Values("click", "timer", "modal", "setup"));
