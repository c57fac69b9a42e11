// The map checker: what every map folder must hold for the games to be played on it, checked
// on the map's data and on the outlines the generator cuts from its geometry.
#include "atlas/game_map.h"
#include "platform/language.h"
#include "tools/artgen/layout.h"
#include "tools/artgen/map_art.h"
#include "tools/artgen/map_data.h"
#include "tools/artgen/outlines.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{

struct CheckedMap {
    GameMap map;
    MapData data;
    std::vector<Mask> outlines; // the click areas, as the board's outline files hold them
    std::vector<Mask> looks;    // what is painted of each
};

CheckedMap checkMap(const QString &folder)
{
    CheckedMap c;
    c.map = loadGameMap(folder);
    c.data = loadMapData(c.map);
    ClickAreas areas = clickAreas(c.data, findBorders(c.data));
    c.outlines = std::move(areas.click);
    c.looks = std::move(areas.look);
    return c;
}

const QString kLakeRiver = QStringLiteral(MAPLORE_TEST_MAPS_DIR "/lake-river");

class MapCheck : public ::testing::TestWithParam<const char *>
{
protected:
    static const CheckedMap &checked(const QString &folder)
    {
        static std::map<QString, CheckedMap> maps;
        auto found = maps.find(folder);
        if (found == maps.end())
            found = maps.emplace(folder, checkMap(folder)).first;
        return found->second;
    }
    const CheckedMap &map() const { return checked(QString::fromUtf8(GetParam())); }
};

TEST_P(MapCheck, EveryItemHasItsNamesAndACapitalWhereTheMapHasCapitals)
{
    const GameMap &map = this->map().map;
    ASSERT_GT(map.itemCount(), 0);
    for (const MapItem &item : map.items) {
        EXPECT_FALSE(item.name.en.isEmpty() || item.name.fr.isEmpty()) << item.key.toStdString();
        EXPECT_EQ(item.capital.has_value(), map.hasCapitals) << item.key.toStdString();
        if (item.capital) {
            EXPECT_FALSE(item.capital->en.isEmpty() || item.capital->fr.isEmpty())
                << item.key.toStdString();
        }
    }
}

TEST_P(MapCheck, EveryItemHasAShapeInItsBoxHoldingItsLabelPoint)
{
    const CheckedMap &c = map();
    ASSERT_EQ(c.outlines.size(), c.map.items.size());
    for (int i = 0; i < c.map.itemCount(); ++i) {
        const MapItem &item = c.map.items[size_t(i)];
        const Mask &outline = c.outlines[size_t(i)];
        EXPECT_GT(outline.count(), 0) << item.key.toStdString();
        // A capital on the coast may put its star's middle at sea: its star must touch the shape.
        const QRect star(item.labelPoint, kStarSize);
        bool touches = false;
        for (int y = star.top(); y <= star.bottom(); ++y)
            for (int x = star.left(); x <= star.right(); ++x)
                touches = touches || outline.at(x, y);
        EXPECT_TRUE(touches) << item.key.toStdString() << "'s label point lies outside its shape";
        const QRect box(item.shapeBox, kShapeBox);
        for (int y = outline.area.top(); y <= outline.area.bottom(); ++y)
            for (int x = outline.area.left(); x <= outline.area.right(); ++x)
                if (outline.at(x, y) && !box.contains(x, y)) {
                    ADD_FAILURE() << item.key.toStdString() << " leaves its box at " << x << ","
                                  << y;
                    return;
                }
    }
}

TEST_P(MapCheck, NoTwoItemsShareAClickablePixel)
{
    const CheckedMap &c = map();
    Mask taken(kMapArea);
    std::vector<int> owner(taken.bits.size(), -1);
    for (int i = 0; i < c.map.itemCount(); ++i) {
        const Mask &outline = c.outlines[size_t(i)];
        for (int y = kMapArea.top(); y <= kMapArea.bottom(); ++y)
            for (int x = kMapArea.left(); x <= kMapArea.right(); ++x) {
                if (!outline.at(x, y))
                    continue;
                if (taken.at(x, y)) {
                    ADD_FAILURE() << c.map.items[size_t(i)].key.toStdString()
                                  << " overlaps another item at " << x << "," << y;
                    return;
                }
                taken.set(x, y, true);
            }
    }
}

// The side of the largest square of pixels wholly in the mask.
int largestSquare(const Mask &mask)
{
    const QRect a = mask.area;
    std::vector<int> side(size_t(a.width()) * a.height(), 0);
    int best = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!mask.at(a.left() + x, a.top() + y))
                continue;
            const size_t k = size_t(y) * a.width() + x;
            side[k] = x == 0 || y == 0 ? 1
                                       : 1 + std::min({side[k - 1], side[k - size_t(a.width())],
                                                       side[k - size_t(a.width()) - 1]});
            best = std::max(best, side[k]);
        }
    return best;
}

// The pixels whose centres lie within the marker's radius of its centre.
std::vector<QPoint> discPixels(QPoint centre)
{
    std::vector<QPoint> pixels;
    for (int y = centre.y() - kMarkerRadius; y < centre.y() + kMarkerRadius; ++y)
        for (int x = centre.x() - kMarkerRadius; x < centre.x() + kMarkerRadius; ++x)
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) < kMarkerRadius - 0.1)
                pixels.emplace_back(x, y);
    return pixels;
}

TEST_P(MapCheck, EveryAreaIsATargetAChildCanHitAt1x)
{
    // Its own shape holds a square of the least size, or its marker's whole disc is its own.
    // Canada's Prince Edward Island and Nova Scotia stay the targets they have always been:
    // markers would change Canada's pictures.
    const std::set<QString> playedSmall =
        this->map().map.id == QLatin1String("canada-provinces")
            ? std::set<QString>{QStringLiteral("PE"), QStringLiteral("NS")}
            : std::set<QString>{};
    const CheckedMap &c = map();
    for (int i = 0; i < c.map.itemCount(); ++i) {
        const MapItem &item = c.map.items[size_t(i)];
        const Mask &outline = c.outlines[size_t(i)];
        if (playedSmall.count(item.key) != 0) {
            EXPECT_LT(largestSquare(outline), kLeastTarget) << item.key.toStdString();
            continue;
        }
        // A river's target is its band, whose width is the least target's.
        if (item.kind == ItemKind::Line)
            continue;
        // An area's click area, its reach included, holds the least square.
        if (!item.marker) {
            EXPECT_GE(largestSquare(outline), kLeastTarget)
                << item.key.toStdString() << " is too small to hit without a marker";
            continue;
        }
        // Whole on the part of the map the board shows, two pixels clear of its edge for the
        // focus ring.
        const QRect shown = QRect(QPoint(0, 0), kMapBox).adjusted(2, 2, -2, -2);
        for (const QPoint p : discPixels(item.marker->centre)) {
            EXPECT_TRUE(outline.at(p.x(), p.y()))
                << item.key.toStdString() << "'s marker misses " << p.x() << "," << p.y();
            EXPECT_TRUE(shown.contains(p))
                << item.key.toStdString() << "'s marker leaves the map at " << p.x() << ","
                << p.y();
        }
        const QRect star(item.labelPoint, kStarSize);
        EXPECT_TRUE(QRect(item.marker->centre - QPoint(kMarkerRadius, kMarkerRadius),
                          QSize(2 * kMarkerRadius, 2 * kMarkerRadius))
                        .contains(star))
            << item.key.toStdString() << "'s star is not on its marker";
    }
}

// How a line's click area strays from its band: a pixel beyond the band, or a pixel of the band
// that is not its own and that no other line holds (only a nearer river may take its band).
std::vector<std::string> bandFaults(const CheckedMap &c)
{
    std::vector<std::string> faults;
    for (int i = 0; i < c.map.itemCount(); ++i) {
        const std::vector<QPolygonF> &course = c.data.lines[size_t(i)];
        if (course.empty())
            continue;
        const std::string key = c.map.items[size_t(i)].key.toStdString();
        const Mask &own = c.outlines[size_t(i)];
        QRectF near;
        for (const QPolygonF &line : course)
            near |= line.boundingRect();
        near.adjust(-kLineHalfWidth - 1, -kLineHalfWidth - 1, kLineHalfWidth + 1,
                    kLineHalfWidth + 1);
        for (int y = own.area.top(); y <= own.area.bottom(); ++y)
            for (int x = own.area.left(); x <= own.area.right(); ++x) {
                if (!own.at(x, y) && !near.contains(x + 0.5, y + 0.5))
                    continue;
                double distance = 1e9;
                for (const QPolygonF &line : course)
                    for (qsizetype k = 0; k + 1 < line.size(); ++k) {
                        const QLineF segment(line[k], line[k + 1]);
                        const QPointF p(x + 0.5, y + 0.5);
                        const double t = std::clamp(
                            QPointF::dotProduct(p - segment.p1(), segment.p2() - segment.p1()) /
                                std::max(1e-12, segment.length() * segment.length()),
                            0.0, 1.0);
                        distance = std::min(distance, QLineF(p, segment.pointAt(t)).length());
                    }
                const bool inBand = distance <= kLineHalfWidth;
                bool anotherLine = false;
                for (int j = 0; j < c.map.itemCount(); ++j)
                    anotherLine = anotherLine || (j != i && !c.data.lines[size_t(j)].empty() &&
                                                  c.outlines[size_t(j)].at(x, y));
                if (own.at(x, y) && !inBand)
                    faults.push_back(key + " takes " + std::to_string(x) + "," + std::to_string(y) +
                                     " beyond its band");
                if (inBand && !own.at(x, y) && !anotherLine)
                    faults.push_back(key + " loses " + std::to_string(x) + "," + std::to_string(y) +
                                     " of its band");
            }
    }
    return faults;
}

TEST_P(MapCheck, EveryLineTakesItsBand)
{
    const std::vector<std::string> faults = bandFaults(map());
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

TEST_P(MapCheck, MarkersLieAtSeaClearOfEveryShape)
{
    const CheckedMap &c = map();
    std::vector<Shape> shapes;
    std::vector<Mask> land;
    for (int i = 0; i < c.map.itemCount(); ++i) {
        Shape &shape = shapes.emplace_back(c.data.provinces[size_t(i)]);
        if (c.map.items[size_t(i)].marker)
            shape.pop_back(); // the disc's ring comes last
        rasterise(shape, land.emplace_back(kMapArea));
    }
    for (const MapItem &item : c.map.items) {
        if (!item.marker)
            continue;
        for (const QPoint p : discPixels(item.marker->centre))
            for (int i = 0; i < c.map.itemCount(); ++i)
                EXPECT_FALSE(land[size_t(i)].at(p.x(), p.y()))
                    << item.key.toStdString() << "'s marker covers "
                    << c.map.items[size_t(i)].key.toStdString() << " at " << p.x() << "," << p.y();
        // An island may be too small for a pixel of its own: the line ends on it all the same.
        const QPointF to = QPointF(item.marker->leaderTo) + QPointF(0.5, 0.5);
        EXPECT_TRUE(toPath(shapes[size_t(c.map.indexOf(item.key))])
                        .boundingRect()
                        .adjusted(-1, -1, 1, 1)
                        .contains(to))
            << item.key.toStdString() << "'s line ends off its shape";
    }
}

// The reference places that fall off their own item's click area or on another's.
std::vector<std::string> placeFaults(const CheckedMap &c)
{
    std::vector<std::string> faults;
    for (const ReferencePlace &place : c.map.places) {
        const QPointF p = c.data.projection.toMap(place.lon, place.lat);
        const int x = int(std::floor(p.x())), y = int(std::floor(p.y()));
        for (int i = 0; i < c.map.itemCount(); ++i)
            if (c.outlines[size_t(i)].at(x, y) != (i == place.item))
                faults.push_back(place.name.toStdString() + " at " + std::to_string(x) + "," +
                                 std::to_string(y) + (i == place.item ? " is off " : " is on ") +
                                 c.map.items[size_t(i)].key.toStdString());
    }
    return faults;
}

TEST_P(MapCheck, EveryReferencePlaceFallsOnItsOwnItemAlone)
{
    const CheckedMap &c = map();
    ASSERT_FALSE(c.map.places.empty()) << "a map keeps a few real places to be checked with";
    for (const std::string &fault : placeFaults(c))
        ADD_FAILURE() << fault;
}

// The labels turned along a river that cover a label point or another label, as drawn (their
// turned corners), in the program's language.
std::vector<std::string> turnedLabelFaults(const CheckedMap &c)
{
    std::vector<std::string> faults;
    const NamesMap names = drawNamesMap(c.data, findBorders(c.data), c.looks);
    for (const LabelBox &label : names.boxes) {
        if (c.map.items[size_t(label.province)].label.style != NamesMapLabel::Style::Along)
            continue;
        const std::string key = c.map.items[size_t(label.province)].key.toStdString();
        for (const MapItem &item : c.map.items)
            if (label.corners.intersects(QPolygonF(QRectF(QRect(item.labelPoint, kStarSize)))))
                faults.push_back(key + "'s label covers the label point of " +
                                 item.key.toStdString());
        for (const LabelBox &other : names.boxes)
            if (&other != &label && label.corners.intersects(other.corners))
                faults.push_back(key + "'s label covers the label of " +
                                 c.map.items[size_t(other.province)].key.toStdString());
    }
    return faults;
}

TEST_P(MapCheck, TheNamesMapPlacesEveryLabelInBothLanguages)
{
    const CheckedMap &c = map();
    // drawNamesMap throws on a label off the picture or over a label point.
    const std::size_t perItem = c.map.hasCapitals ? 2 : 1;
    for (const Language language : {Language::English, Language::French}) {
        setProgramLanguage(language);
        const NamesMap names = drawNamesMap(c.data, findBorders(c.data), c.looks);
        EXPECT_EQ(names.boxes.size(), perItem * c.map.items.size());
        for (const std::string &fault : turnedLabelFaults(c))
            ADD_FAILURE() << fault << (language == Language::French ? " (French)" : "");
    }
    setProgramLanguage(Language::English);
}

std::string mapName(const ::testing::TestParamInfo<const char *> &info)
{
    const char *names[] = {"Canada",       "ThreeIsles", "UnitedStates",
                           "NorthAmerica", "LakeRiver",  "CanadaWaters"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Maps, MapCheck,
                         ::testing::Values(MAPLORE_MAPS_DIR "/canada-provinces",
                                           MAPLORE_TEST_MAPS_DIR "/three-isles",
                                           MAPLORE_MAPS_DIR "/united-states",
                                           MAPLORE_MAPS_DIR "/north-america",
                                           MAPLORE_TEST_MAPS_DIR "/lake-river",
                                           // Checked where its maker writes it, until it joins
                                           // the maps.
                                           MAPLORE_MAPDATA_DIR "/canada-waters"),
                         mapName);

// Each check of waters finds its fault, made in a copy of the lake and rivers.
TEST(MapCheckFaults, ATownOffItsRiverIsFound)
{
    CheckedMap c = checkMap(kLakeRiver);
    ASSERT_TRUE(placeFaults(c).empty());
    ReferencePlace &town = c.map.places[size_t(c.map.places.size() - 2)];
    ASSERT_EQ(town.name, QStringLiteral("Longtown"));
    town.lat += 1.0; // about twelve pixels north, past the band
    const std::vector<std::string> faults = placeFaults(c);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults.front().find("Longtown"), std::string::npos) << faults.front();
}

TEST(MapCheckFaults, ABandALakeKeptIsFound)
{
    CheckedMap c = checkMap(kLakeRiver);
    ASSERT_TRUE(bandFaults(c).empty());
    // As if the lake's own pixels came before the river: the river loses its band there.
    const int lake = c.map.indexOf(QStringLiteral("RL")),
              river = c.map.indexOf(QStringLiteral("LR"));
    const Mask own = provinceOutlines(c.data, findBorders(c.data))[size_t(lake)];
    for (int y = own.area.top(); y <= own.area.bottom(); ++y)
        for (int x = own.area.left(); x <= own.area.right(); ++x)
            if (own.at(x, y))
                c.outlines[size_t(river)].set(x, y, false);
    const std::vector<std::string> faults = bandFaults(c);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front().rfind("LR loses", 0), 0u) << faults.front();
}

TEST(MapCheckFaults, ASmallLakeWithoutItsReachIsTooSmall)
{
    CheckedMap c = checkMap(kLakeRiver);
    const int lake = c.map.indexOf(QStringLiteral("RL"));
    EXPECT_GE(largestSquare(c.outlines[size_t(lake)]), kLeastTarget);
    c.data.map.clickReach = 0;
    EXPECT_LT(largestSquare(clickAreas(c.data, findBorders(c.data)).click[size_t(lake)]),
              kLeastTarget);
}

TEST(MapCheckFaults, ATurnedLabelOverAnotherIsFound)
{
    CheckedMap c = checkMap(kLakeRiver);
    ASSERT_TRUE(turnedLabelFaults(c).empty());
    // The Fork River's name turned upright across the lake's callout: its unturned box, wide
    // and low, would lie below the callout; turned, it crosses it.
    NamesMapLabel &fork = c.data.map.items[size_t(c.map.indexOf(QStringLiteral("FR")))].label;
    fork.centre = QPointF(185, 192);
    fork.angle = 90;
    c.map = c.data.map;
    const std::vector<std::string> faults = turnedLabelFaults(c);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find("FR's label covers the label of RL"), std::string::npos)
        << faults.front();
}

} // namespace
