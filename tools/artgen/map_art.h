#pragma once

#include "tools/artgen/map_data.h"
#include "tools/artgen/outlines.h"

#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <array>
#include <vector>

// The board's map: water, graticule, neighbouring land, the provinces in light grey with their
// borders, and the lakes. Map pixel (0, 0) is the picture's top-left pixel. Scale 2 draws it at
// twice the resolution (device pixel ratio 2), as every picture of the generator.
QImage drawMap(const MapData &data, const Borders &borders, int scale = 1);

// One text block of the names map, in the names map's own pixels.
struct LabelBox {
    int province = 0;
    bool capital = false; // the capital's line, else the province's name
    QRectF box;           // unturned
    bool leader = false;  // joined to its province by a leader line
    QPolygonF corners;    // the box's corners as drawn: turned with a label along a river
};

struct NamesMap {
    QImage image;
    std::vector<LabelBox> boxes;
};

// The width of a river's line on the maps at 1x, in map pixels.
inline constexpr double kRiverWidth = 2.0;

// The names map: every province tinted and labelled with its name and its capital, drawn one
// pixel up and left of the map so that it lines up with the map beneath.
// The label boxes are in logical pixels at either scale.
NamesMap drawNamesMap(const MapData &data, const Borders &borders,
                      const std::vector<Mask> &outlines, int scale = 1);

// A gold star with a dark outline on black, its centre at the picture's centre.
void paintStar(class QPainter &painter, QPointF centre, double radius);
