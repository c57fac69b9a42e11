#pragma once

#include "tools/artgen/map_data.h"

#include <QLineF>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

// One byte per pixel over a rectangle of map pixels; non-zero = set.
struct Mask {
    QRect area;
    std::vector<uint8_t> bits;

    explicit Mask(QRect area = {}) : area(area), bits(size_t(area.width()) * area.height()) {}
    bool at(int x, int y) const { return area.contains(x, y) && bits[index(x, y)] != 0; }
    void set(int x, int y, bool on)
    {
        if (area.contains(x, y))
            bits[index(x, y)] = on ? 1 : 0;
    }
    int count() const;

private:
    size_t index(int x, int y) const
    {
        return size_t(y - area.top()) * area.width() + (x - area.left());
    }
};

// Sets every pixel of the mask whose centre lies inside the shape (even-odd rule). A centre on
// an edge shared by two shapes belongs to exactly one of them, so neighbours never overlap.
void rasterise(const Shape &shape, Mask &mask);

// Where two provinces meet (and where a province meets the neighbouring country).
struct Borders {
    std::vector<QLineF> betweenProvinces;
    std::vector<QLineF> international;
};
Borders findBorders(const MapData &data);

// The map picture's area: map pixels (0, 0) to (622, 471) and a margin for the 619 x 479 pictures.
inline constexpr QRect kMapArea{-8, -8, 640, 500};

// A pixel whose centre is nearer than this to a border between two provinces stays out of both
// outlines, so the border line of the map shows between two coloured shapes.
inline constexpr double kBorderInset = 0.8;

// The outline pixels of each province in map pixels: inside the province, outside every lake,
// and off the borders between provinces. A line item's is empty.
std::vector<Mask> provinceOutlines(const MapData &data, const Borders &borders);

// Each item's pixels twice over: what takes its clicks and what is painted of it.
struct ClickAreas {
    std::vector<Mask> click; // the outline file the board masks the shape with
    std::vector<Mask> look;  // what is painted: a river's stroke, an area's own pixels
};

// One owner per pixel of `area`: the nearest line whose band (pixel centres within
// kLineHalfWidth of its course) holds the pixel; else the area whose own pixels hold it; else
// the nearest area whose own pixels lie within `reach` (ties to the lower index). `areas[i]` is
// item i's own pixels (empty for a line), `lines[i]` its course (empty for an area). A line's
// look is its stroke: the pixels its course passes through, grown by one, within its band. An
// area's look is its own pixels less the strokes, also those a band took: it is painted under
// the river, whose click area lies above it.
ClickAreas ownPixels(const std::vector<Mask> &areas,
                     const std::vector<std::vector<QPolygonF>> &lines, int reach, QRect area);

// The map's click areas and looks: its provinces' outlines, its lines, its click reach.
ClickAreas clickAreas(const MapData &data, const Borders &borders);

// Whether every pixel of a's area is set in b exactly when in a.
bool samePixels(const Mask &a, const Mask &b);

// A line's stroke as drawn: its course widened to `width` map pixels, as rings.
Shape strokeShape(const std::vector<QPolygonF> &lines, double width);
// What an item's pictures are drawn from: an area's shape, or a line's stroke.
Shape drawnShape(const MapData &data, int item);
// How wide the look of a line is painted: about three pixels at 1x.
inline constexpr double kLineStroke = 3.0;
