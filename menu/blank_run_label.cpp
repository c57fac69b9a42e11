/*
 * Shows plain word-wrapped text in which each run of two or more spaces forces the text after it
 * onto a new line. forcedStarts finds those positions and layOut shortens any line that would
 * cross the next one; painting, lineStarts and widestLine all rebuild the same layout, so they
 * agree.
 */
#include "menu/blank_run_label.h"

#include <QPainter>
#include <QTextLayout>

namespace
{
// Positions just after each run of two or more blanks: the lines that must start there.
QList<int> forcedStarts(const QString &text)
{
    QList<int> starts;
    int i = 0;
    while (i < text.size()) {
        if (text[i] != u' ') {
            ++i;
            continue;
        }
        // E.g. "ab   cd" gives one start, 5; a single space or a run that ends the text gives
        // none.
        int end = i;
        while (end < text.size() && text[end] == u' ')
            ++end;
        if (end - i >= 2 && end < text.size())
            starts.append(end);
        i = end;
    }
    return starts;
}
} // namespace

BlankRunLabel::BlankRunLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void BlankRunLabel::layOut(QTextLayout &layout) const
{
    const QList<int> forced = forcedStarts(text());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setText(text());
    layout.setFont(font());
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    int next = 0; // the next forced start not yet reached
    // Each line skips forced starts at or before its own start, then is cut to end exactly at the
    // next one if its wrap would pass it.
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        while (next < forced.size() && forced[next] <= line.textStart())
            ++next;
        if (next < forced.size() && line.textStart() + line.textLength() > forced[next])
            line.setNumColumns(forced[next] - line.textStart());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

QList<int> BlankRunLabel::lineStarts() const
{
    QTextLayout layout;
    layOut(layout);
    QList<int> starts;
    for (int i = 0; i < layout.lineCount(); ++i)
        starts.append(layout.lineAt(i).textStart());
    return starts;
}

qreal BlankRunLabel::widestLine() const
{
    QTextLayout layout;
    layOut(layout);
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    return widest;
}

// Laid out afresh on each paint, so text, font and width changes show without any cached layout.
void BlankRunLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout;
    layOut(layout);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
}
