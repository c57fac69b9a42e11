/*
 * A widget that fills itself with a back colour, draws its picture at the picture's own size from
 * the top-left corner and frames it when bordered. A left press followed by a release inside it
 * emits clicked. Each setter repaints, and the colour and picture setters also emit looksChanged.
 */
#include "platform/picture_box.h"

#include "platform/focus_ring.h"
#include "platform/picture_file.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void PictureBox::setBackColor(const QColor &color)
{
    // An unchanged colour neither repaints nor signals.
    if (color == m_back)
        return;
    m_back = color;
    update();
    Q_EMIT looksChanged();
}

void PictureBox::setPicture(const QImage &picture)
{
    // The picture is not compared, so every call repaints and signals, even with the same image.
    m_picture = picture;
    update();
    Q_EMIT looksChanged();
}

void PictureBox::clearPicture()
{
    if (m_picture.isNull())
        return;
    m_picture = QImage();
    update();
    Q_EMIT looksChanged();
}

void PictureBox::loadPictureFile(const QString &path)
{
    // loadPicture throws before setPicture runs, so a failed load leaves the old picture in place.
    setPicture(loadPicture(path, devicePixelRatioF()));
}

void PictureBox::setDrawnElsewhere(bool on)
{
    m_drawnElsewhere = on;
    update();
}

void PictureBox::setLookRegion(const QRegion &look)
{
    if (look == m_look)
        return;
    m_look = look;
    setRingRegion(this, look);
    update();
}

void PictureBox::setBorder(bool on)
{
    m_border = on;
    update();
}

void PictureBox::click()
{
    Q_EMIT clicked();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_drawnElsewhere)
        return;
    QPainter painter(this);
    if (!m_look.isEmpty())
        painter.setClipRegion(m_look);
    // A 2x picture on a 1.25x or 1.5x screen is scaled down smoothly.
    if (m_picture.devicePixelRatio() != devicePixelRatioF())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_back.alpha() > 0)
        painter.fillRect(rect(), m_back);
    // A border moves the picture one pixel in, so the frame drawn afterwards does not cover its
    // first row and column.
    const int inset = m_border ? 1 : 0;
    if (!m_picture.isNull())
        painter.drawImage(QPoint(inset, inset), m_picture);
    if (m_border) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_click.release(event, rect()))
        click();
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT mouseMoved();
}
