#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// A frame: a flat one-line border with a caption in its top edge, on a background colour.
// Its children are placed relative to it and clipped to it.
class CaptionFrame : public QWidget
{
    Q_OBJECT
public:
    CaptionFrame(const QString &caption, const QColor &back, const QFont &captionFont,
                 QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_back;
};
