#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

// Texts holding markup, as a player might type them as a name or a server might send them.
inline const QString kMarkupImage = QStringLiteral("<img src=\"/dev/zero\">");
inline const QString kMarkupRed = QStringLiteral("<b><font color=red>HACKED</font></b>");

// The label shows text exactly as written: plain text format set (the format is checked first,
// so that a label that would read markup is never painted), the literal text as wide as the
// label asks to be, and nothing of it painted red.
inline void expectShownLiterally(QLabel *label, const QString &text)
{
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->textFormat(), Qt::PlainText) << qPrintable(label->objectName());
    EXPECT_EQ(label->text(), text);
    if (!label->wordWrap()) {
        EXPECT_GE(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance(text))
            << qPrintable(label->objectName());
    }
    const QImage picture = label->grab().toImage();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    EXPECT_EQ(red, 0) << qPrintable(label->objectName());
}

// Every label of a window is set to plain text.
inline void expectEveryLabelPlain(const QWidget &window)
{
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    EXPECT_FALSE(labels.isEmpty());
    for (const QLabel *label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << qPrintable(label->objectName());
}
