// A small program that raises an error from a click, a timer or inside a modal window, so the
// error path test can watch a real process take it. It prints each step it reaches.
#include "platform/error_path.h"
#include "platform/picture_box.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace
{
void step(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

[[noreturn]] void fail()
{
    step("raising");
    raiseError(26010, programName() + QStringLiteral(".cDIBSectionRegion"),
               QStringLiteral("No region to save"));
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    setErrorReporter([](const MapError &e) {
        std::printf("reported %d: %s\n", e.number, qPrintable(e.description));
    });
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    if (mode == QStringLiteral("click")) {
        QWidget window;
        window.resize(100, 100);
        auto *box = new PictureBox(&window);
        box->setGeometry(10, 10, 50, 50);
        QObject::connect(box, &PictureBox::clicked, [] { fail(); });
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 10;
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
        step("after click");
    } else if (mode == QStringLiteral("timer")) {
        QTimer::singleShot(10, [] { fail(); });
        QTimer::singleShot(2000, [] { step("later timer"); });
        app.exec();
        step("after loop");
    } else if (mode == QStringLiteral("modal")) {
        QDialog dialog;
        QTimer::singleShot(10, &dialog, [] { fail(); });
        dialog.exec();
        step("after modal");
    } else if (mode == QStringLiteral("setup")) {
        runGuarded([] { fail(); });
        step("after setup");
    }
    return 0;
}
