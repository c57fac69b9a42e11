#pragma once

#include "atlas/game_map.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <array>
#include <vector>

// A polygon ring in map pixels (x right, y down; pixel (i, j) covers [i, i+1) x [j, j+1)).
using Ring = QList<QPointF>;
// Any number of rings filled with the even-odd rule: outer rings and their holes alike.
using Shape = std::vector<Ring>;

// The map projection: a spherical Lambert conformal conic followed by a scale and a shift into
// map pixels. The numbers come from the map folder's projection file.
struct Projection {
    double n = 0;
    double lon0 = 0;
    double s = 0;
    double tx = 0;
    double ty = 0;

    QPointF toMap(double lon, double lat) const;
};

struct LandArea {
    QString name;
    Shape shape;
};

// Everything the pictures are drawn from, already projected into map pixels.
struct MapData {
    GameMap map; // the items' names, tints and label placements
    Projection projection;
    // Index = the item's index on the map. Nunavut's entry holds only what fits its box.
    std::vector<Shape> provinces;
    // Parts of items outside their shape boxes (Nunavut's islands in James Bay): drawn on the
    // maps, left out of the outlines and pictures.
    Shape outsideBoxes;
    std::vector<LandArea> land;
    Shape lakes; // islands in lakes are holes
};

// Reads the map's projection, items, land and lakes files from its folder. Throws
// std::runtime_error naming the file on anything unreadable.
Projection loadProjection(const QString &path);
MapData loadMapData(const GameMap &map);

QPainterPath toPath(const Shape &shape);
QPainterPath toPath(const std::vector<const Shape *> &shapes);
