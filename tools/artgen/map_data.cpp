/*
 * Reads a map's projection file and its GeoJSON items, land and lakes files, and projects every
 * coordinate into map pixels as it goes. loadProjection builds the Projection first, and every
 * feature helper then shares it. A feature's properties.inset picks the conic for all of its
 * points. loadMapData fills per-item vectors indexed by each item's map index, then appends each
 * item's marker disc to that item's shape. Any unreadable file, missing field, bad index or
 * unexpected geometry throws std::runtime_error naming the file, and toPath turns the resulting
 * shapes into even-odd Qt paths for painting.
 */
#include "tools/artgen/map_data.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace
{

// A file that parses but holds an array or a bare value at the top level throws here too, not only
// a malformed one.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull() || !doc.isObject())
        throw std::runtime_error("not a JSON object: " + path.toStdString() + ": " +
                                 error.errorString().toStdString());
    return doc.object();
}

// Only a JSON number passes: a missing key, null or a numeric string throws rather than silently
// reading as 0.
double number(const QJsonObject &object, const char *key, const QString &path)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        throw std::runtime_error(path.toStdString() + ": no number " + key);
    return value.toDouble();
}

// Each position is read as [lon, lat], and any further members are ignored. The whole ring is
// projected with the feature's one inset rather than point by point, so a ring straddling an
// inset's bounds is not torn between two places.
Ring projectRing(const QJsonArray &coordinates, const Projection &projection, int inset)
{
    Ring ring;
    ring.reserve(coordinates.size());
    for (const QJsonValue &position : coordinates) {
        const QJsonArray pair = position.toArray();
        ring.append(projection.toMap(pair.at(0).toDouble(), pair.at(1).toDouble(), inset));
    }
    // GeoJSON closes every ring by repeating its first position; the rasteriser closes it anyway.
    if (ring.size() > 1 && ring.first() == ring.last())
        ring.removeLast();
    return ring;
}

// The feature's inset (properties.inset), -1 for none.
int insetOf(const QJsonObject &feature, const Projection &projection, const QString &path)
{
    const QJsonValue value =
        feature.value(QLatin1String("properties")).toObject().value(QLatin1String("inset"));
    if (value.isUndefined())
        return -1;
    const int inset = value.toInt(-1);
    if (inset < 0 || inset >= int(projection.insets.size()))
        throw std::runtime_error(path.toStdString() +
                                 ": a feature names no inset of the projection");
    return inset;
}

// The rings of a Polygon or MultiPolygon all go into one flat Shape with no record of which is
// outer. This works because the even-odd rule makes holes of inner rings wherever they lie. Point
// or line geometries throw.
void appendGeometry(Shape &shape, const QJsonObject &feature, const Projection &projection,
                    const QString &path)
{
    const int inset = insetOf(feature, projection, path);
    const QJsonObject geometry = feature.value(QLatin1String("geometry")).toObject();
    const QString type = geometry.value(QLatin1String("type")).toString();
    const QJsonArray coordinates = geometry.value(QLatin1String("coordinates")).toArray();
    if (type == QLatin1String("Polygon")) {
        for (const QJsonValue &ring : coordinates)
            shape.push_back(projectRing(ring.toArray(), projection, inset));
    } else if (type == QLatin1String("MultiPolygon")) {
        for (const QJsonValue &polygon : coordinates)
            for (const QJsonValue &ring : polygon.toArray())
                shape.push_back(projectRing(ring.toArray(), projection, inset));
    } else {
        throw std::runtime_error(path.toStdString() + ": unexpected geometry " +
                                 type.toStdString());
    }
}

// Unlike projectRing, nothing is dropped, because a polyline's first and last positions are
// distinct ends. An empty coordinates array gives an empty polyline.
QPolygonF projectLine(const QJsonArray &coordinates, const Projection &projection, int inset)
{
    QPolygonF line;
    for (const QJsonValue &position : coordinates) {
        const QJsonArray pair = position.toArray();
        line.append(projection.toMap(pair.at(0).toDouble(), pair.at(1).toDouble(), inset));
    }
    return line;
}

// A line item's LineString or MultiLineString; false for any other geometry.
bool appendLines(std::vector<QPolygonF> &lines, const QJsonObject &feature,
                 const Projection &projection, const QString &path)
{
    // The inset is checked before the geometry type, so a bad inset is reported even on a feature
    // whose type would be rejected.
    const int inset = insetOf(feature, projection, path);
    const QJsonObject geometry = feature.value(QLatin1String("geometry")).toObject();
    const QString type = geometry.value(QLatin1String("type")).toString();
    const QJsonArray coordinates = geometry.value(QLatin1String("coordinates")).toArray();
    if (type == QLatin1String("LineString"))
        lines.push_back(projectLine(coordinates, projection, inset));
    else if (type == QLatin1String("MultiLineString"))
        for (const QJsonValue &part : coordinates)
            lines.push_back(projectLine(part.toArray(), projection, inset));
    else
        return false;
    return true;
}

// A missing or empty features array throws, so a file of the wrong shape fails loudly instead of
// yielding no items.
QJsonArray features(const QString &path)
{
    const QJsonArray list = readJson(path).value(QLatin1String("features")).toArray();
    if (list.isEmpty())
        throw std::runtime_error(path.toStdString() + ": no features");
    return list;
}

} // namespace

// d wraps the longitude difference into [-180, 180). For example, lon 170 with lon0 -170 gives
// fmod(880, 360) - 180 = -20, which is 20 degrees west across the antimeridian rather than 340
// east.
QPointF Conic::toMap(double lon, double lat) const
{
    constexpr double deg = std::numbers::pi / 180.0;
    const double d = std::fmod(lon - lon0 + 540.0, 360.0) - 180.0;
    if (kind == Kind::Albers) {
        // The Albers branch uses the spherical equal-area formulas with unit radius before scaling
        // by s. na is the cone constant, the mean of the two parallels' sines. rho0 puts the
        // origin latitude at ty, and y is subtracted because map y grows downward.
        const double na = (std::sin(lat1 * deg) + std::sin(lat2 * deg)) / 2;
        const double c =
            std::cos(lat1 * deg) * std::cos(lat1 * deg) + 2 * na * std::sin(lat1 * deg);
        const double rho = std::sqrt(c - 2 * na * std::sin(lat * deg)) / na;
        const double rho0 = std::sqrt(c - 2 * na * std::sin(lat0 * deg)) / na;
        const double theta = na * d * deg;
        return {tx + s * rho * std::sin(theta), ty - s * (rho0 - rho * std::cos(theta))};
    }
    // The Lambert branch takes the pole to (tx, ty), and points at lon0 fall on the vertical
    // through it. It has no origin latitude; tx and ty alone place the map.
    const double rho = s * std::pow(std::tan(std::numbers::pi / 4 + lat * deg / 2), -n);
    const double theta = n * d * deg;
    return {tx + rho * std::sin(theta), ty + rho * std::cos(theta)};
}

// In bounds, x runs over longitude and y over latitude, so top() is the south edge. The double
// fmod gives the point's eastward offset from the west edge in [0, 360), which makes bounds that
// cross the antimeridian work. For example, with west 170 and east 200, lon -170 gives offset 20,
// east 190, and the point is held.
bool Inset::holds(double lon, double lat) const
{
    // Longitudes count from the bounds' west edge round the globe.
    const double east =
        bounds.left() + std::fmod(std::fmod(lon - bounds.left(), 360.0) + 360.0, 360.0);
    return east <= bounds.right() && lat >= bounds.top() && lat <= bounds.bottom();
}

// Insets are tried in file order, so where bounds overlap the earlier inset wins. A point outside
// every inset uses the main conic.
QPointF Projection::toMap(double lon, double lat) const
{
    for (std::size_t i = 0; i < insets.size(); ++i)
        if (insets[i].holds(lon, lat))
            return insets[i].conic.toMap(lon, lat);
    return main.toMap(lon, lat);
}

// The inset is expected to be -1 or an index that insetOf has already checked.
QPointF Projection::toMap(double lon, double lat, int inset) const
{
    return inset < 0 ? main.toMap(lon, lat) : insets[size_t(inset)].conic.toMap(lon, lat);
}

namespace
{

// kind defaults to "lcc" when absent. Albers needs lat1_deg, lat2_deg and lat0_deg, Lambert needs
// n, and both need lon0_deg, s, tx and ty. Fields a kind does not read keep their zero defaults.
Conic readConic(const QJsonObject &json, const QString &path)
{
    Conic conic;
    const QString kind = json.value(QLatin1String("kind")).toString(QStringLiteral("lcc"));
    if (kind == QLatin1String("albers")) {
        conic.kind = Conic::Kind::Albers;
        conic.lat1 = number(json, "lat1_deg", path);
        conic.lat2 = number(json, "lat2_deg", path);
        conic.lat0 = number(json, "lat0_deg", path);
    } else if (kind == QLatin1String("lcc")) {
        conic.n = number(json, "n", path);
    } else {
        throw std::runtime_error(path.toStdString() + ": unknown projection kind " +
                                 kind.toStdString());
    }
    conic.lon0 = number(json, "lon0_deg", path);
    conic.s = number(json, "s", path);
    conic.tx = number(json, "tx", path);
    conic.ty = number(json, "ty", path);
    return conic;
}

// A list of `count` numbers.
std::vector<double> numbers(const QJsonObject &json, const char *key, int count,
                            const QString &path)
{
    const QJsonArray list = json.value(QLatin1String(key)).toArray();
    std::vector<double> result;
    for (const QJsonValue &value : list)
        if (value.isDouble())
            result.push_back(value.toDouble());
    if (list.size() != count || int(result.size()) != count)
        throw std::runtime_error(path.toStdString() + ": " + key + " is not " +
                                 std::to_string(count) + " numbers");
    return result;
}

} // namespace

Projection loadProjection(const QString &path)
{
    const QJsonObject json = readJson(path);
    Projection projection;
    projection.main = readConic(json, path);
    for (const QJsonValue &value : json.value(QLatin1String("insets")).toArray()) {
        const QJsonObject inset = value.toObject();
        // bounds are two corners (west, south, east, north), while frame is x, y, width and height
        // in map pixels.
        const auto b = numbers(inset, "bounds", 4, path);
        const auto f = numbers(inset, "frame", 4, path);
        projection.insets.push_back({inset.value(QLatin1String("name")).toString(),
                                     QRectF(QPointF(b[0], b[1]), QPointF(b[2], b[3])),
                                     QRectF(f[0], f[1], f[2], f[3]), readConic(inset, path)});
    }
    // Without a graticule key, the struct's defaults stay. With one, all ten values are required,
    // and a step of zero or less throws.
    if (json.contains(QLatin1String("graticule"))) {
        const QJsonObject g = json.value(QLatin1String("graticule")).toObject();
        Graticule &graticule = projection.graticule;
        const auto p = numbers(g, "parallels", 3, path);
        const auto m = numbers(g, "meridians", 3, path);
        graticule = {p[0],
                     p[1],
                     p[2],
                     m[0],
                     m[1],
                     m[2],
                     number(g, "west", path),
                     number(g, "east", path),
                     number(g, "south", path),
                     number(g, "north", path)};
        if (graticule.parallelsStep <= 0 || graticule.meridiansStep <= 0)
            throw std::runtime_error(path.toStdString() + ": a graticule step is not positive");
    }
    return projection;
}

// provinces and lines are sized to the item count up front, so features may arrive in any order
// and several features may add to the same item.
MapData loadMapData(const GameMap &map)
{
    MapData data;
    data.map = map;
    data.projection = loadProjection(map.filePath(map.projectionFile));
    data.provinces.resize(size_t(map.itemCount()));
    data.lines.resize(size_t(map.itemCount()));
    const Projection &projection = data.projection;

    const QString provincesPath = map.filePath(map.itemsFile);
    for (const QJsonValue &value : features(provincesPath)) {
        const QJsonObject feature = value.toObject();
        const QJsonObject properties = feature.value(QLatin1String("properties")).toObject();
        // A feature without properties.index reads as -1 and throws like an out-of-range one.
        const int index = properties.value(QLatin1String("index")).toInt(-1);
        if (index < 0 || index >= map.itemCount())
            throw std::runtime_error(provincesPath.toStdString() + ": bad province index");
        // A line item's geometry goes only to lines, so its provinces entry stays empty until a
        // marker disc is added.
        if (map.items[size_t(index)].kind == ItemKind::Line) {
            if (!appendLines(data.lines[size_t(index)], feature, projection, provincesPath))
                throw std::runtime_error(provincesPath.toStdString() + ": item " +
                                         std::to_string(index) +
                                         " is a line but its geometry is not");
            continue;
        }
        // in_box defaults to true. Features marked false go into the shared outsideBoxes shape,
        // which keeps no item index.
        const bool inBox = properties.value(QLatin1String("in_box")).toBool(true);
        Shape &target = inBox ? data.provinces[size_t(index)] : data.outsideBoxes;
        appendGeometry(target, feature, projection, provincesPath);
    }
    // Every item needs at least one feature that gave it a ring or a polyline. Parts sent to
    // outsideBoxes do not count, and markers are not added yet.
    for (size_t i = 0; i < data.provinces.size(); ++i)
        if (data.provinces[i].empty() && data.lines[i].empty())
            throw std::runtime_error(provincesPath.toStdString() + ": province " +
                                     std::to_string(i) + " missing");

    const QString landPath = map.filePath(map.landFile);
    for (const QJsonValue &value : features(landPath)) {
        const QJsonObject feature = value.toObject();
        const QJsonObject properties = feature.value(QLatin1String("properties")).toObject();
        LandArea area;
        area.name = properties.value(QLatin1String("name")).toString();
        // Canada's neighbour is told by its name; other maps mark their borders.
        area.border = properties.contains(QLatin1String("border"))
                          ? properties.value(QLatin1String("border")).toBool()
                          : area.name.startsWith(QLatin1String("United States"));
        // An invalid inset throws, while an absent one leaves -1.
        area.inset = insetOf(feature, projection, landPath);
        appendGeometry(area.shape, feature, projection, landPath);
        data.land.push_back(std::move(area));
    }

    const QString lakesPath = map.filePath(map.lakesFile);
    // All lakes share one Shape, so under the even-odd rule a lake's island ring becomes a hole.
    for (const QJsonValue &value : features(lakesPath))
        appendGeometry(data.lakes, value.toObject(), projection, lakesPath);

    // The marker ring is appended after every feature's rings, so it is always the item's last
    // ring.
    data.markers.resize(data.provinces.size());
    for (std::size_t i = 0; i < data.provinces.size(); ++i)
        if (const auto &marker = map.items[i].marker) {
            data.markers[i] = markerRing(QPointF(marker->centre));
            data.provinces[i].push_back(data.markers[i]);
        }
    return data;
}

// 96 evenly spaced vertices start at angle 0, directly right of the centre. Like projected rings,
// the ring is left open, without repeating its first point.
Ring markerRing(QPointF centre)
{
    // Fine enough that the pixels it holds are those within the radius of its centre.
    constexpr int kSides = 96;
    Ring ring;
    for (int k = 0; k < kSides; ++k) {
        const double angle = 2 * std::numbers::pi * k / kSides;
        ring.append(centre +
                    QPointF(kMarkerRadius * std::cos(angle), kMarkerRadius * std::sin(angle)));
    }
    return ring;
}

// This overload passes the one shape's address to the list version.
QPainterPath toPath(const Shape &shape)
{
    return toPath(std::vector<const Shape *>{&shape});
}

// The even-odd rule applies across all the shapes together, so where two shapes' rings overlap,
// the overlap cancels out.
QPainterPath toPath(const std::vector<const Shape *> &shapes)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Shape *shape : shapes)
        for (const Ring &ring : *shape) {
            // A ring of fewer than three points encloses no area and is skipped.
            if (ring.size() < 3)
                continue;
            path.moveTo(ring.first());
            for (qsizetype k = 1; k < ring.size(); ++k)
                path.lineTo(ring[k]);
            path.closeSubpath();
        }
    return path;
}
