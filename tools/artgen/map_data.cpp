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

double number(const QJsonObject &object, const char *key, const QString &path)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        throw std::runtime_error(path.toStdString() + ": no number " + key);
    return value.toDouble();
}

Ring projectRing(const QJsonArray &coordinates, const Projection &projection)
{
    Ring ring;
    ring.reserve(coordinates.size());
    for (const QJsonValue &position : coordinates) {
        const QJsonArray pair = position.toArray();
        ring.append(projection.toMap(pair.at(0).toDouble(), pair.at(1).toDouble()));
    }
    // GeoJSON closes every ring by repeating its first position; the rasteriser closes it anyway.
    if (ring.size() > 1 && ring.first() == ring.last())
        ring.removeLast();
    return ring;
}

void appendGeometry(Shape &shape, const QJsonObject &geometry, const Projection &projection,
                    const QString &path)
{
    const QString type = geometry.value(QLatin1String("type")).toString();
    const QJsonArray coordinates = geometry.value(QLatin1String("coordinates")).toArray();
    if (type == QLatin1String("Polygon")) {
        for (const QJsonValue &ring : coordinates)
            shape.push_back(projectRing(ring.toArray(), projection));
    } else if (type == QLatin1String("MultiPolygon")) {
        for (const QJsonValue &polygon : coordinates)
            for (const QJsonValue &ring : polygon.toArray())
                shape.push_back(projectRing(ring.toArray(), projection));
    } else {
        throw std::runtime_error(path.toStdString() + ": unexpected geometry " +
                                 type.toStdString());
    }
}

QJsonArray features(const QString &path)
{
    const QJsonArray list = readJson(path).value(QLatin1String("features")).toArray();
    if (list.isEmpty())
        throw std::runtime_error(path.toStdString() + ": no features");
    return list;
}

} // namespace

QPointF Projection::toMap(double lon, double lat) const
{
    constexpr double deg = std::numbers::pi / 180.0;
    const double d = std::fmod(lon - lon0 + 540.0, 360.0) - 180.0;
    const double rho = s * std::pow(std::tan(std::numbers::pi / 4 + lat * deg / 2), -n);
    const double theta = n * d * deg;
    return {tx + rho * std::sin(theta), ty + rho * std::cos(theta)};
}

Projection loadProjection(const QString &path)
{
    const QJsonObject json = readJson(path);
    return {number(json, "n", path), number(json, "lon0_deg", path), number(json, "s", path),
            number(json, "tx", path), number(json, "ty", path)};
}

MapData loadMapData(const GameMap &map)
{
    MapData data;
    data.map = map;
    data.projection = loadProjection(map.filePath(map.projectionFile));
    data.provinces.resize(size_t(map.itemCount()));
    const Projection &projection = data.projection;

    const QString provincesPath = map.filePath(map.itemsFile);
    for (const QJsonValue &value : features(provincesPath)) {
        const QJsonObject feature = value.toObject();
        const QJsonObject properties = feature.value(QLatin1String("properties")).toObject();
        const int index = properties.value(QLatin1String("index")).toInt(-1);
        if (index < 0 || index >= map.itemCount())
            throw std::runtime_error(provincesPath.toStdString() + ": bad province index");
        const bool inBox = properties.value(QLatin1String("in_box")).toBool(true);
        Shape &target = inBox ? data.provinces[index] : data.outsideBoxes;
        appendGeometry(target, feature.value(QLatin1String("geometry")).toObject(), projection,
                       provincesPath);
    }
    for (size_t i = 0; i < data.provinces.size(); ++i)
        if (data.provinces[i].empty())
            throw std::runtime_error(provincesPath.toStdString() + ": province " +
                                     std::to_string(i) + " missing");

    const QString landPath = map.filePath(map.landFile);
    for (const QJsonValue &value : features(landPath)) {
        const QJsonObject feature = value.toObject();
        LandArea area;
        area.name = feature.value(QLatin1String("properties"))
                        .toObject()
                        .value(QLatin1String("name"))
                        .toString();
        appendGeometry(area.shape, feature.value(QLatin1String("geometry")).toObject(), projection,
                       landPath);
        data.land.push_back(std::move(area));
    }

    const QString lakesPath = map.filePath(map.lakesFile);
    for (const QJsonValue &value : features(lakesPath))
        appendGeometry(data.lakes, value.toObject().value(QLatin1String("geometry")).toObject(),
                       projection, lakesPath);
    return data;
}

QPainterPath toPath(const Shape &shape)
{
    return toPath(std::vector<const Shape *>{&shape});
}

QPainterPath toPath(const std::vector<const Shape *> &shapes)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Shape *shape : shapes)
        for (const Ring &ring : *shape) {
            if (ring.size() < 3)
                continue;
            path.moveTo(ring.first());
            for (qsizetype k = 1; k < ring.size(); ++k)
                path.lineTo(ring[k]);
            path.closeSubpath();
        }
    return path;
}
