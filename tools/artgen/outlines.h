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
// and off the borders between provinces.
std::vector<Mask> provinceOutlines(const MapData &data, const Borders &borders);
