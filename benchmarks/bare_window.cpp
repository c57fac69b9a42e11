// The yardstick for the program's start: a bare Qt window of the menu's size, nothing else.
// Timed with window_shown, as the program is (see README, Benchmarks).
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(609, 472);
    window.show();
    return app.exec();
}
