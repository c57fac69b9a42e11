#pragma once

#include "platform/release_click.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>

// A picture box: a background colour with an optional picture drawn at its own size from the
// box's top-left corner, and an optional one-pixel flat border around the picture.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setBackColor(const QColor &color);
    QColor backColor() const { return m_back; }

    // Replacing or clearing releases the picture the box held.
    void setPicture(const QImage &picture);
    void clearPicture();
    const QImage &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

    // Loads a picture file or resource at the box's pixel ratio (errors as loadPicture).
    void loadPictureFile(const QString &path);

    // The box keeps its looks and takes its clicks but paints nothing: something beneath it
    // draws what it stands for (the board's shapes on a high-density screen).
    void setDrawnElsewhere(bool on);
    bool drawnElsewhere() const { return m_drawnElsewhere; }

    // Where the box paints, in its own pixels, when that is less than where it takes clicks (a
    // river drawn as a thin stroke within its wider click band); empty: the whole box, as the
    // mask allows. The focus ring follows it too.
    void setLookRegion(const QRegion &look);
    const QRegion &lookRegion() const { return m_look; }

    void setBorder(bool on);
    bool border() const { return m_border; }

public Q_SLOTS:
    // What a click with the mouse does; assistive tools press the box through it.
    void click();

Q_SIGNALS:
    void clicked();
    void mouseMoved();
    // The back colour or the picture changed.
    void looksChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QColor m_back{Qt::transparent};
    QImage m_picture;
    bool m_border = false;
    ReleaseClick m_click;
    bool m_drawnElsewhere = false;
    QRegion m_look;
};
