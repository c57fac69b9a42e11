#include "platform/picture_box.h"

#include "platform/picture_file.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void PictureBox::setBackColor(const QColor &color)
{
    if (color == m_back)
        return;
    m_back = color;
    update();
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::clearPicture()
{
    if (m_picture.isNull())
        return;
    m_picture = QImage();
    update();
}

void PictureBox::loadPictureFile(const QString &path)
{
    setPicture(loadPicture(path));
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
    QPainter painter(this);
    if (m_back.alpha() > 0)
        painter.fillRect(rect(), m_back);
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
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        click();
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT mouseMoved();
}
