#include "game/window_look.h"

#include <QPalette>
#include <QWidget>

void fillBackground(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

void giveBlueLook(QWidget *window)
{
    fillBackground(window, toQColor(kBoardBlue));
}

void makeTextWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}
