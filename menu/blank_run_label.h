#pragma once

#include <QLabel>
#include <QList>

class QTextLayout;

// A wrapping label whose runs of two or more blanks end their line, so that the text after a
// run starts a line of its own whatever the font's widths. text() stays exactly as set.
class BlankRunLabel : public QLabel
{
    Q_OBJECT
public:
    explicit BlankRunLabel(const QString &text, QWidget *parent = nullptr);

    // Where each line on screen starts, as positions in text().
    QList<int> lineStarts() const;
    // The widest line's text, without the blanks that end it, in pixels.
    qreal widestLine() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layOut(QTextLayout &layout) const;
};
