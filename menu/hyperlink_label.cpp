/*
 * Shows a web address as a label and opens it through m_opener, which defaults to
 * QDesktopServices::openUrl. Entering and leaving the label call setHot, which recolours and
 * underlines the text. A press and a release are both handed to m_click, and only a release it
 * accepts within the label's rectangle calls click. click opens the label's current text as a URL.
 */
#include "menu/hyperlink_label.h"

#include "platform/accessible_control.h"

#include <QDesktopServices>
#include <QMouseEvent>

HyperlinkLabel::HyperlinkLabel(const QString &address, QWidget *parent)
    : QLabel(address, parent), m_opener([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    // Described first: a label's set-up can make assistive tools ask about it, and they keep the
    // first answer.
    describeControl(this, QAccessible::Link, address);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    // Applies the white, non-underlined look at the start, since the palette is otherwise only
    // changed on hover.
    setHot(false);
}

void HyperlinkLabel::click()
{
    m_opener(QUrl(text()));
}

void HyperlinkLabel::setHot(bool hot)
{
    m_hot = hot;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, hot ? QColor(0x00, 0xFF, 0xFF) : QColor(Qt::white));
    setPalette(p);
    QFont f = font();
    f.setUnderline(hot);
    setFont(f);
}

void HyperlinkLabel::enterEvent(QEnterEvent *event)
{
    setHot(true);
    QLabel::enterEvent(event);
}

void HyperlinkLabel::leaveEvent(QEvent *event)
{
    setHot(false);
    QLabel::leaveEvent(event);
}

void HyperlinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    event->accept();
}

void HyperlinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The event is accepted either way; the address opens only when m_click.release returns true
    // for the label's rectangle.
    if (m_click.release(event, rect()))
        click();
}
