#pragma once

#include "atlas/game_map.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

// A polygon ring in map pixels (x right, y down; pixel (i, j) covers [i, i+1) x [j, j+1)).
using Ring = QList<QPointF>;
// Any number of rings filled with the even-odd rule: outer rings and their holes alike.
using Shape = std::vector<Ring>;

// One conic projection followed by a scale and a shift into map pixels.
struct Conic {
    enum class Kind {
        Lambert, // conformal: rho = s * tan(pi/4 + lat/2)^-n, the pole at (tx, ty)
        Albers   // equal-area, with its two standard parallels and its origin's latitude
    };
    Kind kind = Kind::Lambert;
    double n = 0; // Lambert's cone constant
    double lon0 = 0;
    double lat1 = 0, lat2 = 0, lat0 = 0; // Albers' parallels, in degrees
    double s = 0;
    double tx = 0;
    double ty = 0;

    QPointF toMap(double lon, double lat) const;
};

// A part of the world drawn at its own place and scale (Alaska beside the other states).
struct Inset {
    QString name;
    QRectF bounds; // longitude and latitude (x west to east, y south to north) it takes points from
    QRectF frame;  // map pixels: its box of sea, framed
    Conic conic;

    bool holds(double lon, double lat) const;
};

// Parallels and meridians drawn on the sea (degrees): the parallels from, to and step, drawn
// from west to east; the meridians likewise, drawn from south to north. Canada's by default.
struct Graticule {
    double parallelsFrom = 40, parallelsTo = 80, parallelsStep = 10;
    double meridiansFrom = -180, meridiansTo = 0, meridiansStep = 10;
    double west = -190, east = 0, south = 30, north = 84;
};

// The map projection, from the map folder's projection file: one conic, and insets for parts
// drawn apart. A point takes the first inset whose bounds hold it; a geometry feature names its
// inset (properties.inset), so that it is drawn whole in one place.
struct Projection {
    Conic main;
    std::vector<Inset> insets;
    Graticule graticule;

    QPointF toMap(double lon, double lat) const;
    // -1: the main projection.
    QPointF toMap(double lon, double lat, int inset) const;
};

struct LandArea {
    QString name;
    Shape shape;
    bool border = false; // its border with the items is an international one
    int inset = -1;
};

// Everything the pictures are drawn from, already projected into map pixels.
struct MapData {
    GameMap map; // the items' names, tints and label placements
    Projection projection;
    // Index = the item's index on the map. Nunavut's entry holds only what fits its box.
    std::vector<Shape> provinces;
    // Index = the item's index: a line item's course as one or more polylines, empty for areas
    // (whose provinces entry holds their shape; a line's is empty).
    std::vector<std::vector<QPolygonF>> lines;
    // Parts of items outside their shape boxes (Nunavut's islands in James Bay): drawn on the
    // maps, left out of the outlines and pictures.
    Shape outsideBoxes;
    std::vector<LandArea> land;
    Shape lakes; // islands in lakes are holes
    // Index = the item's index: its marker's disc as a ring, empty for an item without one. The
    // disc is also a ring of the item's shape, so it is drawn, raised and clicked with it.
    std::vector<Ring> markers;
};

// A round ring of the marker's radius about its centre, in map pixels.
Ring markerRing(QPointF centre);

// Reads the map's projection, items, land and lakes files from its folder. Throws
// std::runtime_error naming the file on anything unreadable.
Projection loadProjection(const QString &path);
MapData loadMapData(const GameMap &map);

QPainterPath toPath(const Shape &shape);
QPainterPath toPath(const std::vector<const Shape *> &shapes);
