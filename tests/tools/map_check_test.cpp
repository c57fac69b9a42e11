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
    std::vector<Mask> outlines;
};

class MapCheck : public ::testing::TestWithParam<const char *>
{
protected:
    static const CheckedMap &checked(const QString &folder)
    {
        static std::map<QString, CheckedMap> maps;
        auto found = maps.find(folder);
        if (found == maps.end()) {
            CheckedMap c;
            c.map = loadGameMap(folder);
            c.data = loadMapData(c.map);
            c.outlines = provinceOutlines(c.data, findBorders(c.data));
            found = maps.emplace(folder, std::move(c)).first;
        }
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

TEST_P(MapCheck, EveryItemIsATargetAChildCanHitAt1x)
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

TEST_P(MapCheck, EveryReferencePlaceFallsOnItsOwnItemAlone)
{
    const CheckedMap &c = map();
    ASSERT_FALSE(c.map.places.empty()) << "a map keeps a few real places to be checked with";
    for (const ReferencePlace &place : c.map.places) {
        const QPointF p = c.data.projection.toMap(place.lon, place.lat);
        const int x = int(std::floor(p.x())), y = int(std::floor(p.y()));
        for (int i = 0; i < c.map.itemCount(); ++i)
            EXPECT_EQ(c.outlines[size_t(i)].at(x, y), i == place.item)
                << place.name.toStdString() << " at " << x << "," << y << ", item "
                << c.map.items[size_t(i)].key.toStdString();
    }
}

TEST_P(MapCheck, TheNamesMapPlacesEveryLabelInBothLanguages)
{
    const CheckedMap &c = map();
    // drawNamesMap throws on a label off the picture or over a label point.
    const std::size_t perItem = c.map.hasCapitals ? 2 : 1;
    for (const Language language : {Language::English, Language::French}) {
        setProgramLanguage(language);
        const NamesMap names = drawNamesMap(c.data, findBorders(c.data), c.outlines);
        EXPECT_EQ(names.boxes.size(), perItem * c.map.items.size());
    }
    setProgramLanguage(Language::English);
}

std::string mapName(const ::testing::TestParamInfo<const char *> &info)
{
    const char *names[] = {"Canada", "ThreeIsles", "UnitedStates", "NorthAmerica"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Maps, MapCheck,
                         ::testing::Values(MAPLORE_MAPS_DIR "/canada-provinces",
                                           MAPLORE_TEST_MAPS_DIR "/three-isles",
                                           MAPLORE_MAPS_DIR "/united-states",
                                           MAPLORE_MAPS_DIR "/north-america"),
                         mapName);

} // namespace
