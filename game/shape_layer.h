#pragma once

#include "game/board_rules.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

class PictureBox;

// The board's province shapes as a high-density screen shows them. A shape box's outline mask
// clips its painting to whole logical pixels, which would leave stair-stepped edges two or more
// screen pixels high; so this layer, lying on the map just under the shape boxes, paints each
// shape's look (its shade, the white highlight or the raised picture) through its province's
// 2x coverage picture, with smooth edges. The shape boxes keep their looks, their outlines and
// their clicks, and paint nothing themselves; each box's focus ring follows its coverage's edge
// (setRingOutline). The board uses the layer only above a pixel ratio of 1.
class ShapeLayer : public QWidget
{
    Q_OBJECT
public:
    // Loads every province's coverage picture (errors as loadPicture) and follows the boxes.
    ShapeLayer(QWidget *map, const GameMap &gameMap, const std::vector<PictureBox *> &shapes);
    // True when the map's picture folder holds every item's coverage picture (they come at 2x
    // only: a folder without them shows the shapes as at 1x, cut by their outlines).
    static bool coverageInstalled(const GameMap &gameMap);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Shape {
        QPointer<PictureBox> box;
        QImage coverage;   // cropped to where it covers anything, at its own pixel ratio
        QPoint coverageAt; // where the crop lies in the box, in logical pixels
        // The look last painted through the coverage, and what it was made of.
        QImage look;
        QRgb lookBack = 0;
        qint64 lookPicture = 0;
    };

    const QImage &lookOf(Shape &shape);
    QRect areaOf(const Shape &shape) const;

    std::vector<Shape> m_shapes;
};
