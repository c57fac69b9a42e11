// The art generator's parts: the projection, the outline rasteriser, the one owner of each pixel
// among rivers, lakes and seas, and the GIF writer.
#include "support/temp_folder.h"
#include "tools/artgen/gif_writer.h"
#include "tools/artgen/map_data.h"
#include "tools/artgen/outlines.h"

#include <QImage>
#include <QLineF>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

TEST(ArtProjection, PutsCapitalsWhereTheFitPutsThem)
{
    const Projection projection =
        loadProjection(QStringLiteral(MAPLORE_ART_MAPDATA "/projection.json"));
    struct Case {
        const char *city;
        double lat, lon, x, y;
    };
    // Values the projection's fit gives for these cities, to two decimals.
    const Case cases[] = {{"Edmonton", 53.546, -113.494, 170.74, 357.26},
                          {"St. John's", 47.562, -52.713, 593.43, 266.11},
                          {"Whitehorse", 60.721, -135.056, 67.73, 242.63}};
    for (const Case &c : cases) {
        const QPointF p = projection.toMap(c.lon, c.lat);
        EXPECT_NEAR(p.x(), c.x, 0.006) << c.city;
        EXPECT_NEAR(p.y(), c.y, 0.006) << c.city;
    }
}

TEST(ArtProjection, AlbersKeepsItsScaleOnItsStandardParallelsAndSendsInsetsToTheirFrames)
{
    const Projection projection =
        loadProjection(QStringLiteral(MAPLORE_MAPS_DIR "/united-states/projection.json"));
    const Conic &albers = projection.main;
    ASSERT_EQ(albers.kind, Conic::Kind::Albers);
    // The origin lands on (tx, ty); a degree of longitude along a standard parallel keeps its
    // length on the sphere, s * cos(lat) in radians.
    const QPointF origin = albers.toMap(albers.lon0, albers.lat0);
    EXPECT_NEAR(origin.x(), albers.tx, 1e-9);
    EXPECT_NEAR(origin.y(), albers.ty, 1e-9);
    for (const double lat : {albers.lat1, albers.lat2}) {
        const QPointF a = albers.toMap(-96.5, lat), b = albers.toMap(-95.5, lat);
        const double expected = albers.s * std::cos(lat * M_PI / 180) * M_PI / 180;
        EXPECT_NEAR(QLineF(a, b).length() / expected, 1.0, 1e-4) << lat;
    }
    // North is up and east to the right.
    EXPECT_LT(albers.toMap(-96, 45).y(), albers.toMap(-96, 35).y());
    EXPECT_LT(albers.toMap(-100, 40).x(), albers.toMap(-90, 40).x());

    ASSERT_EQ(projection.insets.size(), 2u);
    struct Case {
        const char *city;
        double lon, lat;
        int inset;
    };
    const Case cases[] = {{"Juneau", -134.42, 58.30, 0},
                          {"Nome", -165.41, 64.50, 0},
                          {"Honolulu", -157.86, 21.31, 1},
                          {"Denver", -104.98, 39.74, -1},
                          {"Seattle", -122.33, 47.61, -1}};
    for (const Case &c : cases) {
        const QPointF p = projection.toMap(c.lon, c.lat);
        EXPECT_EQ(p, projection.toMap(c.lon, c.lat, c.inset)) << c.city;
        for (int i = 0; i < int(projection.insets.size()); ++i)
            EXPECT_EQ(projection.insets[size_t(i)].frame.contains(p), i == c.inset) << c.city;
    }
}

TEST(ArtProjection, CanadasFileStaysALambertConicWithItsGraticule)
{
    const Projection projection =
        loadProjection(QStringLiteral(MAPLORE_ART_MAPDATA "/projection.json"));
    EXPECT_EQ(projection.main.kind, Conic::Kind::Lambert);
    EXPECT_TRUE(projection.insets.empty());
    EXPECT_EQ(projection.graticule.parallelsFrom, 40);
    EXPECT_EQ(projection.graticule.west, -190);
}

TEST(ArtRasteriser, NeighboursSharingAnEdgeSplitItsPixels)
{
    // Two triangles sharing a slanted edge, walked in opposite directions, and a square with a
    // square hole; every pixel centre goes to exactly one of the triangles.
    const Shape left{{QPointF(0.3, 0.2), QPointF(7.7, 0.2), QPointF(0.3, 9.9)}};
    const Shape right{{QPointF(7.7, 9.9), QPointF(0.3, 9.9), QPointF(7.7, 0.2)}};
    Mask a(QRect(0, 0, 10, 12)), b(QRect(0, 0, 10, 12));
    rasterise(left, a);
    rasterise(right, b);
    int both = 0, either = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 10; ++x) {
            both += a.at(x, y) && b.at(x, y);
            either += a.at(x, y) || b.at(x, y);
        }
    EXPECT_EQ(both, 0);
    // The rectangle 0.3..7.7 x 0.2..9.9 holds the centres of columns 0..7 (centres 0.5..7.5)
    // and rows 0..9 (centres 0.5..9.5).
    EXPECT_EQ(either, 8 * 10);

    const Shape framed{{QPointF(0, 0), QPointF(6, 0), QPointF(6, 6), QPointF(0, 6)},
                       {QPointF(2, 2), QPointF(2, 4), QPointF(4, 4), QPointF(4, 2)}};
    Mask frame(QRect(-1, -1, 8, 8));
    rasterise(framed, frame);
    EXPECT_EQ(frame.count(), 36 - 4);
    EXPECT_FALSE(frame.at(2, 3));
    EXPECT_TRUE(frame.at(1, 3));
    EXPECT_FALSE(frame.at(-1, 0));
    EXPECT_FALSE(frame.at(6, 0));
}

// A tiny map for the one-owner rule: areas as rectangles of own pixels (empty for a line item)
// and lines as polylines (empty for an area).
struct OwnerCase {
    const char *what;
    std::vector<QRect> areas;
    std::vector<std::vector<QPolygonF>> lines;
    int reach;
    // A pixel and the item whose click area holds it (-1: none), and the item whose look does.
    struct Expected {
        QPoint pixel;
        int click;
        int look;
    };
    std::vector<Expected> expected;
};

class OnePixelOneOwner : public ::testing::TestWithParam<OwnerCase>
{
};

TEST_P(OnePixelOneOwner, GoesToTheNearestBandThenItsAreaThenTheNearestAreaInReach)
{
    const OwnerCase &c = GetParam();
    const QRect area(0, 0, 60, 40);
    std::vector<Mask> own;
    for (const QRect &rect : c.areas) {
        Mask &mask = own.emplace_back(area);
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                mask.set(x, y, true);
    }
    const ClickAreas owned = ownPixels(own, c.lines, c.reach, area);
    ASSERT_EQ(owned.click.size(), c.areas.size());
    const auto holder = [&](const std::vector<Mask> &masks, QPoint p) {
        int found = -1;
        for (int i = 0; i < int(masks.size()); ++i)
            if (masks[size_t(i)].at(p.x(), p.y())) {
                EXPECT_EQ(found, -1) << c.what << ": two items hold " << p.x() << "," << p.y();
                found = i;
            }
        return found;
    };
    for (const auto &e : c.expected) {
        EXPECT_EQ(holder(owned.click, e.pixel), e.click)
            << c.what << ": the click at " << e.pixel.x() << "," << e.pixel.y();
        EXPECT_EQ(holder(owned.look, e.pixel), e.look)
            << c.what << ": the look at " << e.pixel.x() << "," << e.pixel.y();
    }
    // Everywhere: one owner at most, and a look only where its item takes the clicks or, for
    // an area, under a river's band (the river's shape lies above it on the board).
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int click = holder(owned.click, QPoint(x, y));
            const int look = holder(owned.look, QPoint(x, y));
            if (look >= 0 && look != click) {
                EXPECT_TRUE(c.lines[size_t(look)].empty() && click >= 0 &&
                            !c.lines[size_t(click)].empty())
                    << c.what << " " << x << "," << y;
            }
        }
}

const QPolygonF kAcross{QPointF(0, 20), QPointF(60, 20)}; // along row boundary 20
const QRect kNone;

INSTANTIATE_TEST_SUITE_P(
    Cases, OnePixelOneOwner,
    ::testing::Values(
        // A lake 40 x 20 with a river along its middle: the river takes its band of 12 pixels
        // in the lake; its look is the three rows about its course, and the lake is painted
        // round it, under the band, so that no notch of the map shows in its water.
        OwnerCase{"a river through a lake",
                  {QRect(10, 10, 40, 20), kNone},
                  {{}, {kAcross}},
                  0,
                  {{{30, 20}, 1, 1},
                   {{30, 19}, 1, 1},
                   {{30, 21}, 1, 1},
                   {{30, 18}, 1, 0},
                   {{30, 14}, 1, 0},    // centre 5.5 from the course
                   {{30, 13}, 0, 0},    // 6.5
                   {{30, 25}, 1, 0},    // 5.5
                   {{30, 26}, 0, 0},    // 6.5
                   {{5, 20}, 1, 1},     // the river goes on beyond the lake
                   {{5, 12}, -1, -1}}}, // land no item holds, without a reach
        // Two rivers meeting at (30, 20): each pixel goes to the nearer, a tie to the first.
        OwnerCase{"two rivers meeting",
                  {kNone, kNone},
                  {{kAcross}, {{QPointF(30, 0), QPointF(30, 20)}}},
                  0,
                  {{{22, 19}, 0, 0},   // 0.5 from the first, 7.5 from the second
                   {{26, 15}, 1, -1},  // 4.5 and 3.5
                   {{33, 17}, 0, -1},  // 2.5 and 3.5
                   {{32, 14}, 1, -1},  // 5.5 and 2.5
                   {{27, 17}, 0, -1},  // 2.5 from both
                   {{29, 19}, 0, 0},   // both courses pass beside it; the first holds it
                   {{30, 10}, 1, 1}}}, // on the second's course
        // A wide area and a narrow one 10 pixels apart, reaching 6: the gap goes to the nearer,
        // as far as 6 pixels from each, and nothing beyond.
        OwnerCase{"reach between two areas",
                  {QRect(0, 0, 10, 40), QRect(20, 0, 5, 40)},
                  {{}, {}},
                  6,
                  {{{9, 5}, 0, 0},
                   {{10, 5}, 0, -1},
                   {{14, 5}, 0, -1}, // 5 from the first, 6 from the second
                   {{15, 5}, 1, -1}, // 6 and 5
                   {{19, 5}, 1, -1},
                   {{22, 5}, 1, 1},
                   {{30, 5}, 1, -1}, // 6 from the second
                   {{31, 5}, -1, -1},
                   {{5, 39}, 0, 0}}},
        // The reach takes no pixel another item holds: a river's band beside an area, and a
        // second area past it.
        OwnerCase{"reach beside a river",
                  {QRect(0, 0, 10, 40), kNone, QRect(32, 0, 10, 40)},
                  {{}, {{QPointF(20, 0), QPointF(20, 40)}}, {}},
                  6,
                  {{{13, 5}, 0, -1},
                   {{14, 5}, 1, -1}, // 5.5 from the river: its band, though the area reaches it
                   {{20, 5}, 1, 1},
                   {{25, 5}, 1, -1},
                   {{26, 5}, 2, -1}, // past the band, 6 from the second area
                   {{32, 5}, 2, 2}}}),
    [](const ::testing::TestParamInfo<OwnerCase> &info) {
        std::string name;
        for (const char *c = info.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

TEST(ArtGif, KeepsFewColoursExactlyAndManyClosely)
{
    TempFolder folder;
    QImage few(37, 5, QImage::Format_RGB32);
    for (int x = 0; x < few.width(); ++x)
        for (int y = 0; y < few.height(); ++y)
            few.setPixel(x, y, qRgb(x * 7, 255 - y * 40, (x * y) % 3 * 100));
    QImage many(64, 64, QImage::Format_RGB32);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            many.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));

    const QString fewPath = folder.path() + QStringLiteral("/few.gif");
    const QString manyPath = folder.path() + QStringLiteral("/many.gif");
    writeGif(few, fewPath);
    writeGif(many, manyPath);

    const QImage fewBack(fewPath);
    ASSERT_EQ(fewBack.size(), few.size());
    for (int y = 0; y < few.height(); ++y)
        for (int x = 0; x < few.width(); ++x)
            ASSERT_EQ(fewBack.pixel(x, y) | 0xFF000000u, few.pixel(x, y)) << x << "," << y;

    const QImage manyBack(manyPath);
    ASSERT_EQ(manyBack.size(), many.size());
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb a = many.pixel(x, y), b = manyBack.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    // 4096 colours in 256 entries: each channel within a small step of the original.
    EXPECT_LE(worst, 24);
    EXPECT_GT(worst, 0);

    EXPECT_THROW(writeGif(few, folder.path() + QStringLiteral("/missing/x.gif")),
                 std::runtime_error);
}

} // namespace
