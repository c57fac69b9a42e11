/*
 * Gives windows the blue-behind-white-text look through their palettes. fillBackground sets the
 * Window colour and turns on auto-fill, and makeTextWhite sets WindowText. whiteLabel and
 * legendSwatch build labels on top of these. setUpMapWindow combines them to set up a fixed-size
 * dialog.
 */
#include "game/window_look.h"

#include "platform/picture_file.h"
#include "platform/window_font.h"

#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QWidget>

void fillBackground(QWidget *widget, const QColor &color)
{
    // Without auto-fill, the palette's Window colour is never painted behind the widget.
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

QLabel *whiteLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    // A null rect leaves the label's place to a layout.
    if (!geometry.isNull())
        label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeTextWhite(label);
    return label;
}

void setUpMapWindow(QDialog *window, const QString &name, const QString &caption,
                    const QString &icon, QSize size)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowIcon(builtInIcon(icon));
    // These flags replace all others, so the dialog shows only a title, a system menu and a close
    // button.
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(size);
    giveBlueLook(window);
    makeTextWhite(window);
}

QLabel *mapWindowTitle(QWidget *window, const QRect &geometry, const QString &text)
{
    QLabel *title = whiteLabel(window, QStringLiteral("titleLabel"), geometry,
                               designFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    title->setText(text);
    return title;
}

QLabel *legendSwatch(QWidget *parent, const QString &name, const QRect &geometry,
                     const QColor &color)
{
    auto *swatch = new QLabel(parent);
    swatch->setTextFormat(Qt::PlainText); // every label of ours, even one without words
    swatch->setObjectName(name);
    swatch->setGeometry(geometry);
    // The swatch's colour comes from the palette, like any filled window.
    fillBackground(swatch, color);
    swatch->setFrameStyle(QFrame::Box);
    return swatch;
}
