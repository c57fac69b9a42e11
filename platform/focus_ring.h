#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

// A finer outline than the control's mask for the ring to follow (a province traced from its
// 2x coverage), in the control's coordinates; an empty path goes back to the mask.
void setRingOutline(QWidget *control, const QPainterPath &outline);
// The outline set with setRingOutline, or an empty path.
QPainterPath ringOutlineOf(const QWidget *control);

// The part of the control the ring goes round when it is less than the control's mask (what a
// shape paints, within the wider area it takes clicks in), in its own coordinates; an empty
// region goes back to the mask. A fine outline (setRingOutline) comes before it.
void setRingRegion(QWidget *control, const QRegion &region);
QRegion ringRegionOf(const QWidget *control);

// The focus ring: drawn around the focused control's outline (its ring region, mask or box),
// outside it, in the game's two colours: a white band against the control, a board-blue band
// beyond, each two pixels wide, so one of them stands out from any shade around it, from black to
// white. It is a see-through layer over the whole window that takes no clicks.
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    explicit FocusRing(QWidget *window);

    // The control to ring, or nullptr for none.
    void setTarget(QWidget *control);
    QWidget *target() const { return m_target; }

    // The band's width on each side of the two colours, in logical pixels.
    static constexpr int kBand = 2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRegion outlineOf(const QWidget *control) const;
    QPainterPath fineOutlineOf(const QWidget *control) const;
    QRect area() const;

    QPointer<QWidget> m_target;
    QRect m_painted;
};
