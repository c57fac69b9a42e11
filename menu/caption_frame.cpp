/*
 * Draws a captioned border on a solid background, with the caption cutting a gap in the top line,
 * and names the widget as a grouping for assistive tools, which setCaption keeps up to date.
 */
#include "menu/caption_frame.h"

#include "platform/accessible_control.h"

#include <QPainter>

CaptionFrame::CaptionFrame(const QString &caption, const QColor &back, const QFont &captionFont,
                           QWidget *parent)
    : QWidget(parent), m_caption(caption), m_back(back)
{
    setFont(captionFont);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    describeControl(this, QAccessible::Grouping, caption);
}

void CaptionFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    const QFontMetrics metrics(font());
    // The border's top runs through the caption's middle: a font 16 pixels high puts it at y 8.
    const int lineY = metrics.height() / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(QRect(0, lineY, width() - 1, height() - lineY - 1));
    const QRect captionBox(6, 0, metrics.horizontalAdvance(m_caption) + 4, metrics.height());
    // Filling the caption's box with the background erases the border behind the text.
    painter.fillRect(captionBox, m_back);
    painter.drawText(captionBox, Qt::AlignCenter, m_caption);
}

void CaptionFrame::setCaption(const QString &caption)
{
    m_caption = caption;
    describeControl(this, QAccessible::Grouping, caption);
    update();
}
