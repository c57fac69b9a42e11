// The art the build drew: the asset folders in the program folder and the pictures built into
// the program. The outline files are read here on their own terms, byte by byte.
#include "game/board_rules.h"
#include "game/game_state.h"
#include "platform/picture_file.h"
#include "support/test_maps.h"
#include "tools/artgen/layout.h"
#include "tools/artgen/map_data.h"
#include "tools/artgen/outlines.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{

QString programFile(const QString &relative)
{
    // When MAPLORE_PROGRAM_DIR is unset, the path starts at the filesystem root, such as
    // /StatesUp/0.rgn.
    return qEnvironmentVariable("MAPLORE_PROGRAM_DIR") + u'/' + relative;
}

QSize pictureSize(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    // A missing or unreadable picture gives an invalid QSize, which equals no expected size, so
    // callers report it as a mismatch rather than crashing.
    return image.isNull() ? QSize() : image.size();
}

// bounds and every rectangle are inclusive QRects, converted from the file's exclusive right and
// bottom.
struct Outline {
    QRect bounds;
    std::vector<QRect> rects;
};

// Reads an outline file: a 32-byte header (32, 1, n, 16 n, bounds) and n rectangles of four
// little-endian 32-bit numbers (left, top, right, bottom; right and bottom exclusive).
Outline readOutline(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    const QByteArray bytes = file.readAll();
    // Reads the signed 32-bit number at byte offset `at`. It is only called after the header is
    // known to be 32 bytes and the whole size to be 32 + 16 n, so it never reads past the end.
    auto word = [&](qsizetype at) {
        return qFromLittleEndian<qint32>(bytes.constData() + at);
    };
    Outline outline;
    if (bytes.size() < 32) {
        ADD_FAILURE() << qPrintable(path) << " is shorter than its header";
        return outline;
    }
    // n is read before the checks so that they can use it: n = 3 needs 48 in the fourth word and a
    // file of 80 bytes.
    const int n = word(8);
    EXPECT_EQ(word(0), 32) << qPrintable(path);
    EXPECT_EQ(word(4), 1) << qPrintable(path);
    EXPECT_EQ(word(12), 16 * n) << qPrintable(path);
    EXPECT_EQ(bytes.size(), 32 + 16 * qsizetype(n)) << qPrintable(path);
    // On a size mismatch the rectangles are not read at all; the empty outline then fails the
    // callers' own checks.
    if (bytes.size() != 32 + 16 * qsizetype(n))
        return outline;
    // Subtracting one makes the exclusive edges inclusive: a stored 0, 0, 430, 330 becomes the
    // QRect from (0, 0) to (429, 329), 430 wide.
    outline.bounds = QRect(QPoint(word(16), word(20)), QPoint(word(24) - 1, word(28) - 1));
    QRect united;
    for (int k = 0; k < n; ++k) {
        const qsizetype at = 32 + 16 * qsizetype(k);
        const QRect r(QPoint(word(at), word(at + 4)), QPoint(word(at + 8) - 1, word(at + 12) - 1));
        EXPECT_FALSE(r.isEmpty()) << qPrintable(path) << " rectangle " << k;
        outline.rects.push_back(r);
        united |= r;
    }
    // The header's bounds must equal the union of the rectangles exactly, neither larger nor
    // smaller.
    EXPECT_EQ(united, outline.bounds) << qPrintable(path);
    return outline;
}

// The outline's pixels in map pixels, placed at the box's offset.
Mask placed(const Outline &outline, QPoint offset)
{
    // Each pixel of each rectangle is set one at a time, right and bottom included, so a 2 x 3
    // rectangle sets six pixels of the map-sized mask.
    Mask mask(kMapArea);
    for (const QRect &r : outline.rects)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                mask.set(offset.x() + x, offset.y() + y, true);
    return mask;
}

// The outlines and map data are read once for the whole suite rather than once per test.
// SetUpTestSuite fills the static pointers before the first test and TearDownTestSuite frees them
// after the last, so outline() and data() serve only tests of this fixture.
class ArtFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_outlines = new std::vector<Mask>;
        // Index i holds item i's outline, placed in map pixels at its shape box offset, so
        // outlines of different items can be compared pixel by pixel.
        for (int i = 0; i < canadaItems(); ++i)
            s_outlines->push_back(
                placed(readOutline(programFile(QStringLiteral("StatesUp/%1.rgn").arg(i))),
                       shapeBoxOffset(canadaMap(), i)));
        s_data = new MapData(loadMapData(loadGameMap(QStringLiteral(MAPLORE_ART_MAPDATA))));
    }
    static void TearDownTestSuite()
    {
        delete s_outlines;
        delete s_data;
    }
    // There is no bounds check: i must be below canadaItems().
    static const Mask &outline(int i) { return (*s_outlines)[size_t(i)]; }
    static const MapData &data() { return *s_data; }

private:
    static std::vector<Mask> *s_outlines;
    static MapData *s_data;
};
std::vector<Mask> *ArtFiles::s_outlines = nullptr;
MapData *ArtFiles::s_data = nullptr;

TEST_F(ArtFiles, EveryAssetFileIsThereWithItsSize)
{
    for (int i = 0; i < canadaItems(); ++i) {
        EXPECT_EQ(pictureSize(programFile(QStringLiteral("StatesDown/%1.gif").arg(i))),
                  QSize(430, 330))
            << "StatesDown " << i;
        // Each item has six answer-list pictures, plain, right and wrong, each with and without
        // the b suffix (for example plain/3.gif and plain/3b.gif), all 155 x 19.
        for (const char *folder : {"plain", "right", "wrong"})
            for (const char *suffix : {"", "b"})
                EXPECT_EQ(pictureSize(programFile(QStringLiteral("%1/%2%3.gif")
                                                      .arg(QLatin1String(folder))
                                                      .arg(i)
                                                      .arg(QLatin1String(suffix)))),
                          QSize(155, 19))
                    << folder << "/" << i << suffix;
    }
    EXPECT_TRUE(QFile::exists(programFile(QStringLiteral("StatesUp/star.rgn"))));
    // The map's own pictures, beside its shapes, the names map in both languages.
    EXPECT_EQ(pictureSize(programFile(QStringLiteral("map.jpg"))), QSize(619, 479));
    EXPECT_EQ(pictureSize(programFile(QStringLiteral("namesmap.jpg"))), QSize(620, 479));
    EXPECT_EQ(pictureSize(programFile(QStringLiteral("fr/namesmap.jpg"))), QSize(620, 479));

    // Built-in pictures are read from Qt's resource system under :/art/. The loops below add 10
    // digits, 5 buttons in 2 states, 2 buttons in 2 looks and 6 erase pictures to these 8, making
    // 38 in all.
    std::vector<std::pair<QString, QSize>> builtins{
        {QStringLiteral("strip.gif"), {253, 28}},
        {QStringLiteral("clockface.gif"), {172, 50}},
        {QStringLiteral("star.gif"), {10, 9}},
        {QStringLiteral("menu.jpg"), {609, 472}},
        {QStringLiteral("tick_empty.gif"), {20, 20}},
        {QStringLiteral("tick_cross.gif"), {20, 20}},
        {QStringLiteral("icon.png"), {32, 32}},
        {QStringLiteral("highscores_icon.png"), {32, 32}}};
    for (int d = 0; d < 10; ++d)
        builtins.push_back({QStringLiteral("digit%1.gif").arg(d), {24, 35}});
    for (const char *button : {"pickprovinces", "findall", "picknames", "highscores", "exit"})
        for (const char *state : {"up", "down"})
            builtins.push_back(
                {QStringLiteral("%1_%2.gif").arg(QLatin1String(button), QLatin1String(state)),
                 {132, 42}});
    for (const char *button : {"practice", "progress"})
        for (int look = 0; look < 2; ++look)
            builtins.push_back(
                {QStringLiteral("%1_%2.gif").arg(QLatin1String(button)).arg(look), {132, 42}});
    for (const char *erase : {"pickprovinces_0.gif", "pickprovinces_1.gif", "picknames_0.jpg",
                              "picknames_1.jpg", "findall_0.jpg", "findall_1.jpg"})
        builtins.push_back({QStringLiteral("erase_") + QLatin1String(erase), {94, 20}});
    for (const auto &[name, size] : builtins)
        EXPECT_EQ(pictureSize(QStringLiteral(":/art/") + name), size) << qPrintable(name);
}

// Every picture, of the program folder and built in, found by walking them: a picture added
// later is checked as well.
TEST_F(ArtFiles, EveryPictureHasItsTwoXPictureBesideItAtTwiceItsSize)
{
    int pictures = 0;
    for (const QString &folder :
         {qEnvironmentVariable("MAPLORE_PROGRAM_DIR"), QStringLiteral(":/art")}) {
        QDirIterator it(folder,
                        {QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.png")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Pictures already at 2x are skipped, so they are neither counted nor asked for a 2x
            // picture of their own.
            if (path.contains(QStringLiteral("@2x.")))
                continue;
            ++pictures;
            const QString twice = pictureNameAt(path, 2.0);
            EXPECT_EQ(pictureSize(twice), pictureSize(path) * 2) << qPrintable(twice);
        }
    }
    // A floor on the count catches an empty or unset folder, where the walk would find nothing and
    // so check nothing.
    EXPECT_GE(pictures, 127);
    for (int i = 0; i < canadaItems(); ++i) {
        const QImage coverage(programFile(QStringLiteral("StatesCover/%1@2x.png").arg(i)));
        EXPECT_EQ(coverage.size(), QSize(860, 660)) << "StatesCover " << i;
        // It lines up with the outline: most outline pixels have their 2 x 2 block wholly
        // covered (small provinces are mostly coast and border), and hardly any none of it.
        const QPoint offset = shapeBoxOffset(canadaMap(), i);
        int whole = 0, bare = 0, pixels = 0;
        // For each outline pixel (x, y) of the 430 x 330 box, the four coverage pixels from (2x,
        // 2y) to (2x + 1, 2y + 1) count as covered only when their grey value is exactly 255.
        for (int y = 0; y < 330; ++y)
            for (int x = 0; x < 430; ++x)
                if (outline(i).at(offset.x() + x, offset.y() + y)) {
                    ++pixels;
                    int covered = 0;
                    for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                        covered += qGray(coverage.pixel(2 * x + d.x(), 2 * y + d.y())) == 255;
                    whole += covered == 4 ? 1 : 0;
                    bare += covered == 0 ? 1 : 0;
                }
        // An outline of 300 pixels needs more than 100 wholly covered pixels and at most 6 bare
        // ones (300 / 50 + 1 = 7). The + 1 means a province under 50 pixels may have no bare pixel
        // at all.
        EXPECT_GT(whole, pixels / 3) << "StatesCover " << i;
        EXPECT_LT(bare, pixels / 50 + 1) << "StatesCover " << i;
    }
}

TEST_F(ArtFiles, OutlinesAreNonEmptyAndInsideTheirBoxes)
{
    for (int i = 0; i < canadaItems(); ++i) {
        const Outline o = readOutline(programFile(QStringLiteral("StatesUp/%1.rgn").arg(i)));
        EXPECT_FALSE(o.rects.empty()) << "province " << i;
        // The file's rectangles are in the box's own coordinates, so their bounds must lie in the
        // box placed at the origin.
        EXPECT_TRUE(QRect(QPoint(0, 0), kShapeBox).contains(o.bounds)) << "province " << i;
    }
    const Outline star = readOutline(programFile(QStringLiteral("StatesUp/star.rgn")));
    EXPECT_TRUE(QRect(QPoint(0, 0), kStarSize).contains(star.bounds));
    // Placed at the origin, the star's pixels are read in its own coordinates.
    const Mask starPixels = placed(star, QPoint(0, 0));
    // The star's middle is in; its black corners are out.
    EXPECT_TRUE(starPixels.at(5, 4));
    EXPECT_TRUE(starPixels.at(4, 4));
    for (const QPoint corner : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 8), QPoint(9, 8)})
        EXPECT_FALSE(starPixels.at(corner.x(), corner.y())) << corner.x() << "," << corner.y();
    EXPECT_GE(starPixels.count(), 25);
}

TEST_F(ArtFiles, NeighbouringOutlinesNeverOverlap)
{
    // Both masks cover the same kMapArea, so their bits line up index by index. A pair with even
    // one common pixel fails.
    for (int i = 0; i < canadaItems(); ++i)
        for (int j = i + 1; j < 13; ++j) {
            int shared = 0;
            for (size_t k = 0; k < outline(i).bits.size(); ++k)
                shared += outline(i).bits[k] && outline(j).bits[k];
            EXPECT_EQ(shared, 0) << "provinces " << i << " and " << j;
        }
}

// Distance from a point to the centre of the nearest outline pixel; 0 when it lies in one.
double distanceToOutline(const Mask &mask, QPointF p)
{
    // A point inside a set pixel counts as 0. Otherwise every pixel of the mask's area is scanned,
    // so an empty mask gives 1e9. With only pixel (12, 4) set, the point (10.2, 4.0) is hypot(2.3,
    // 0.5) ≈ 2.35 from its centre.
    if (mask.at(int(std::floor(p.x())), int(std::floor(p.y()))))
        return 0;
    double best = 1e9;
    for (int y = mask.area.top(); y <= mask.area.bottom(); ++y)
        for (int x = mask.area.left(); x <= mask.area.right(); ++x)
            if (mask.at(x, y))
                best = std::min(best, std::hypot(x + 0.5 - p.x(), y + 0.5 - p.y()));
    return best;
}

TEST_F(ArtFiles, EveryCapitalStarSitsOnItsOwnProvince)
{
    // The 1:50m coast is coarser than a harbour town: a shore capital may lie a little off it.
    for (int i = 0; i < canadaItems(); ++i) {
        // Taken as the star's centre: labelPoint offset by half of star.gif's 10 x 9 size.
        const QPointF centre(canadaMap().items[size_t(i)].labelPoint.x() + 5.0,
                             canadaMap().items[size_t(i)].labelPoint.y() + 4.5);
        EXPECT_LE(distanceToOutline(outline(i), centre), 8.0)
            << canadaMap().items[size_t(i)].capital->en.toStdString();
    }
    // Inland capitals sit squarely on their province.
    for (int i : {0, 2, 5, 11, 12})
        EXPECT_TRUE(outline(i).at(canadaMap().items[size_t(i)].labelPoint.x() + 5,
                                  canadaMap().items[size_t(i)].labelPoint.y() + 4))
            << canadaMap().items[size_t(i)].capital->en.toStdString();
}

Shape scaled(const Shape &shape, double factor)
{
    Shape result = shape;
    // Every point is scaled about the origin, so the shape fits a grid `factor` times as fine
    // whose area starts at kMapArea's top-left times the factor, as fineArea does.
    for (Ring &ring : result)
        for (QPointF &p : ring)
            p *= factor;
    return result;
}

TEST_F(ArtFiles, OutlinesCoverTheirProvinces)
{
    // The province's land area (lakes left out), counted on a grid four times as fine.
    constexpr int fine = 4;
    const QRect fineArea(kMapArea.topLeft() * fine, kMapArea.size() * fine);
    Mask lakes(fineArea);
    rasterise(scaled(data().lakes, fine), lakes);
    for (int i = 0; i < canadaItems(); ++i) {
        Mask land(fineArea);
        rasterise(scaled(data().provinces[size_t(i)], fine), land);
        int count = 0;
        // Lake cells are taken out of the land. Each fine cell is 1/16 of a map pixel, so 1600
        // cells give an area of 100.
        for (size_t k = 0; k < land.bits.size(); ++k)
            count += land.bits[k] && !lakes.bits[k];
        const double area = double(count) / (fine * fine);
        const int pixels = outline(i).count();
        // Written into the test's XML report so that coverage figures can be read even when the
        // test passes.
        RecordProperty(
            QStringLiteral("coverage_%1").arg(i).toStdString(),
            QStringLiteral("%1 px of %2").arg(pixels).arg(area, 0, 'f', 1).toStdString());
        if (i == 9) // Prince Edward Island: about 60 pixels, every one of them kept
            EXPECT_GE(pixels, 40);
        else
            EXPECT_GE(pixels, 0.85 * area)
                << canadaMap().items[size_t(i)].name.en.toStdString() << " area " << area;
        // With an area of 100, the outline must hold between 85 and 104 pixels.
        EXPECT_LE(pixels, 1.02 * area + 2)
            << canadaMap().items[size_t(i)].name.en.toStdString() << " area " << area;
    }
}

TEST_F(ArtFiles, KnownPlacesFallInsideTheirProvince)
{
    // The map's reference places, real towns, each on its own item alone.
    ASSERT_FALSE(data().map.places.empty());
    for (const ReferencePlace &place : data().map.places) {
        // The place's longitude and latitude become map pixels, and floor picks the pixel holding
        // them. That pixel must be in the listed item's outline and in no other item's.
        const QPointF p = data().projection.toMap(place.lon, place.lat);
        const int x = int(std::floor(p.x())), y = int(std::floor(p.y()));
        for (int i = 0; i < canadaItems(); ++i)
            EXPECT_EQ(outline(i).at(x, y), i == place.item)
                << place.name.toStdString() << " at " << x << "," << y << ", province " << i;
    }
}

TEST_F(ArtFiles, JamesBayIslandsAreOnTheMapsButNotInNunavutsOutline)
{
    // Akimiski Island, Nunavut's largest island in James Bay, lies below Nunavut's box.
    const QPointF p = data().projection.toMap(-81.3, 52.93);
    const int x = int(std::floor(p.x())), y = int(std::floor(p.y()));
    // Item 7's shape box, placed at its offset, must not reach the island's pixel.
    EXPECT_FALSE(QRect(shapeBoxOffset(canadaMap(), 7), kShapeBox).contains(x, y));
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_FALSE(outline(i).at(x, y)) << "province " << i;
    // Drawn as land on both maps: far from the water's blue.
    const QImage map(programFile(QStringLiteral("map.jpg")));
    const QImage names(programFile(QStringLiteral("namesmap.jpg")));
    const QPoint shift = kNamesMapShift;
    // The names map is shifted, so the same place is read there at the pixel minus kNamesMapShift.
    // Blue exceeding red by less than 40 counts as land.
    for (const QRgb c : {map.pixel(x, y), names.pixel(x - shift.x(), y - shift.y())})
        EXPECT_LT(qBlue(c) - qRed(c), 40) << qRed(c) << "," << qGreen(c) << "," << qBlue(c);
    // And the water beside it is water.
    const QRgb water = map.pixel(x + 12, y);
    EXPECT_GT(qBlue(water), qRed(water) + 40);
}

double luminance(QRgb c)
{
    // Rec. 601 luma weights, giving 0 to 255 for 8-bit channels.
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

TEST_F(ArtFiles, RaisedPicturesAreLitFromTheTopLeft)
{
    for (int i = 0; i < canadaItems(); ++i) {
        const QImage picture(programFile(QStringLiteral("StatesDown/%1.gif").arg(i)));
        ASSERT_FALSE(picture.isNull());
        const QPoint o = shapeBoxOffset(canadaMap(), i);
        auto in = [&](int x, int y) {
            return outline(i).at(o.x() + x, o.y() + y);
        };
        double upperLeft = 0, lowerRight = 0;
        int upperLeftCount = 0, lowerRightCount = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (!in(x, y))
                    continue;
                // An edge pixel is open above when the pixel above or to its left is outside the
                // outline, and open below when the pixel below or to its right is. Pixels open
                // both ways or neither way are left out of both sums.
                const bool openAbove = !in(x, y - 1) || !in(x - 1, y);
                const bool openBelow = !in(x, y + 1) || !in(x + 1, y);
                if (openAbove && !openBelow) {
                    upperLeft += luminance(picture.pixel(x, y));
                    ++upperLeftCount;
                } else if (openBelow && !openAbove) {
                    lowerRight += luminance(picture.pixel(x, y));
                    ++lowerRightCount;
                }
            }
        ASSERT_GT(upperLeftCount, 0) << i;
        ASSERT_GT(lowerRightCount, 0) << i;
        // The mean luminance of the upper-left edge must exceed that of the lower-right edge by
        // more than 30.
        EXPECT_GT(upperLeft / upperLeftCount, lowerRight / lowerRightCount + 30)
            << canadaMap().items[size_t(i)].name.en.toStdString();
    }
}

TEST_F(ArtFiles, RightAndWrongButtonsDifferInShapeNotOnlyColour)
{
    // Seen in grey, as without colour vision, the right and wrong marks still differ.
    for (int i = 0; i < canadaItems(); ++i) {
        const QImage right(programFile(QStringLiteral("right/%1.gif").arg(i)));
        const QImage wrong(programFile(QStringLiteral("wrong/%1.gif").arg(i)));
        const QImage plain(programFile(QStringLiteral("plain/%1.gif").arg(i)));
        ASSERT_FALSE(right.isNull() || wrong.isNull() || plain.isNull());
        int differ = 0;
        // Only the 18 leftmost columns are compared, with bright meaning luminance above 200. At
        // least 12 pixels must be bright in one mark and not in the other.
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 18; ++x) {
                const bool rightBright = luminance(right.pixel(x, y)) > 200;
                const bool wrongBright = luminance(wrong.pixel(x, y)) > 200;
                differ += rightBright != wrongBright;
            }
        EXPECT_GE(differ, 12) << i;
        // A further sample at (80, 3) must differ between the right picture and the plain one.
        EXPECT_NE(right.pixel(80, 3), plain.pixel(80, 3)) << i;
    }
}

TEST_F(ArtFiles, NamesMapLabelsAreInsideTheMapAndApart)
{
    QFile file(QStringLiteral(MAPLORE_ART_LABELS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray list =
        QJsonDocument::fromJson(file.readAll()).object().value(u"boxes").toArray();
    ASSERT_EQ(list.size(), 26); // a name and a capital for each province
    std::vector<QRectF> boxes;
    // The shown area runs from the origin to the smaller of the picture's and the box's width and
    // height, so a label must fit both.
    const QRectF shown(QPointF(0, 0),
                       QSizeF(std::min(kNamesMapPicture.width(), kNamesMapBox.width()),
                              std::min(kNamesMapPicture.height(), kNamesMapBox.height())));
    for (const QJsonValue &v : list) {
        const QJsonObject o = v.toObject();
        const QRectF box(o.value(u"x").toDouble(), o.value(u"y").toDouble(),
                         o.value(u"width").toDouble(), o.value(u"height").toDouble());
        const int province = o.value(u"province").toInt();
        EXPECT_TRUE(shown.contains(box)) << "province " << province;
        // Each label box must cover more than 40 square pixels.
        EXPECT_GT(box.width() * box.height(), 40.0) << "province " << province;
        // A label without a leader line sits on its own province (the names map lies one pixel
        // up and left of the map).
        if (!o.value(u"leader").toBool()) {
            // Adding kNamesMapShift turns names-map coordinates into map coordinates, where the
            // outlines are placed.
            const QPointF c = box.center() + QPointF(kNamesMapShift);
            EXPECT_LE(distanceToOutline(outline(province), c), 2.0)
                << "label of province " << province;
        }
        boxes.push_back(box);
    }
    // Every pair of boxes is checked, 325 pairs for 26 boxes.
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].intersects(boxes[b])) << "labels " << a << " and " << b;
}

// The menu entry's icons: one per size of the icon theme, each the window icon's picture at
// that size (a corner of the frame, the map in the middle, the star lower right).
TEST(DesktopIcons, OneAtEachSizeDrawnLikeTheWindowIcon)
{
    const QImage window(QStringLiteral(":/art/icon.png"));
    ASSERT_FALSE(window.isNull());
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral(MAPLORE_ICON_DIR "/%1.png").arg(size));
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size; // rounded corner
        // Sampled at the same places of the picture, the colours match the window icon's.
        for (const QPointF at : {QPointF(16, 16), QPointF(4, 28), QPointF(23.5, 23)}) {
            const QRgb a = window.pixel(int(at.x()), int(at.y()));
            // The window icon is 32 pixels, so the sample points are scaled by size / 32 and
            // truncated: (23.5, 23) is read at (47, 46) in the 64 icon and at (11, 11) in the 16
            // icon.
            const QRgb b = icon.pixel(int(at.x() * size / 32), int(at.y() * size / 32));
            // The absolute differences of the red, green and blue channels, added together, may be
            // at most 120.
            EXPECT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b)),
                      120)
                << size << " at " << at.x() << "," << at.y();
        }
    }
    // The 32-pixel icon must equal the window icon exactly. It is first converted to the window
    // icon's format so that the comparison rests on the pixels alone.
    EXPECT_EQ(QImage(QStringLiteral(MAPLORE_ICON_DIR "/32.png")).convertToFormat(window.format()),
              window);
}

} // namespace
