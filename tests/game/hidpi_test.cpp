// The board and the menu on a high-density screen, with the art the build drew. ctest runs this
// program at QT_SCALE_FACTOR 2 and 1.5; the 1x grabs it compares with come from the same program
// run again at a scale of 1 (HiDpiReference below).
#include "game/form1.h"
#include "game/game_state.h"
#include "menu/form3.h"
#include "platform/focus_ring.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "platform/program_folder.h"
#include "platform/random_source.h"
#include "platform/services.h"
#include "platform/time_source.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"
#include "tools/artgen/map_data.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{

constexpr QPoint kMapPlace(2, 1); // the map box in the board's client area

// The board with the build's art, its colours drawn from fixed chance, the clock standing still.
class RealBoard
{
public:
    explicit RealBoard(const QString &programFolder = qEnvironmentVariable("MAPLORE_PROGRAM_DIR"))
        : services{SettingsStore(settings.path()), &random, &time, [](int) {
                   }}
    {
        setProgramFolder(programFolder);
        useMap(state, canadaMap(programFolder));
        state.gameType = kPickProvinces;
        board = std::make_unique<Form1>(state, services);
        board->resetGame();
        board->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    }
    ~RealBoard()
    {
        board.reset();
        setProgramFolder(QString());
    }

    QImage grab() const { return board->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage grabMap() const
    {
        return board->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    TempFolder settings;
    FixedRandom random{{0.11, 0.52, 0.93, 0.34, 0.75, 0.26, 0.67, 0.08, 0.49, 0.9, 0.31, 0.72}};
    ManualTime time;
    Services services;
    GameState state = canadaState();
    std::unique_ptr<Form1> board;
};

class RealMenu
{
public:
    RealMenu()
        : services{SettingsStore(settings.path()), &random, &time,
                   [](int) {
                   }},
          menu(state, services)
    {
        setProgramFolder(qEnvironmentVariable("MAPLORE_PROGRAM_DIR"));
        menu.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
    }
    ~RealMenu() { setProgramFolder(QString()); }

    QImage grab() { return menu.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TempFolder settings;
    SystemRandom random;
    ManualTime time;
    Services services;
    GameState state = canadaState();
    Form3 menu;
};

int difference(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Of the places where the 1x picture changes colour (coasts, borders, the edges of letters and
// buttons), the share whose 2 x 2 block in the 2x picture is not one colour: how much finer
// detail the 2x picture shows there. A 1x picture blown up shows none.
double edgeDetail(const QImage &at1x, const QImage &at2x)
{
    int edges = 0, detailed = 0;
    for (int y = 0; y + 1 < at1x.height(); ++y)
        for (int x = 0; x + 1 < at1x.width(); ++x) {
            const QRgb c = at1x.pixel(x, y);
            if (difference(c, at1x.pixel(x + 1, y)) < 60 &&
                difference(c, at1x.pixel(x, y + 1)) < 60)
                continue;
            ++edges;
            const QRgb b = at2x.pixel(2 * x, 2 * y);
            if (difference(b, at2x.pixel(2 * x + 1, 2 * y)) > 12 ||
                difference(b, at2x.pixel(2 * x, 2 * y + 1)) > 12 ||
                difference(b, at2x.pixel(2 * x + 1, 2 * y + 1)) > 12)
                ++detailed;
        }
    return edges == 0 ? 0.0 : double(detailed) / edges;
}

// The mean difference per pixel between the 1x picture and the 2x picture averaged down.
double meanDifference(const QImage &at1x, const QImage &at2x)
{
    const QImage down = at2x.scaled(at1x.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < at1x.height(); ++y)
        for (int x = 0; x < at1x.width(); ++x)
            sum += difference(at1x.pixel(x, y), down.pixel(x, y));
    return sum / (double(at1x.width()) * at1x.height());
}

QString referenceFolderVariable()
{
    return QStringLiteral("MAPLORE_HIDPI_REFERENCE_DIR");
}

// Runs this program again at a scale of 1 to grab the menu and the board there.
bool grabReferences(const QString &folder)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    environment.insert(referenceFolderVariable(), folder);
    // Only grabs: the leak check is this program's. (LeakSanitizer's own thread crashed at the
    // helper's exit in this build, a fault of the tool, not a leak.)
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=HiDpiReference.*")});
    return child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit &&
           child.exitCode() == 0;
}

qreal scale()
{
    return qApp->devicePixelRatio();
}

} // namespace

// Not a check of its own: the grabs at 1x that the high-density checks compare with.
TEST(HiDpiReference, GrabsTheMenuAndTheBoardAtOneX)
{
    const QString folder = qEnvironmentVariable("MAPLORE_HIDPI_REFERENCE_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the high-density checks";
    ASSERT_EQ(scale(), 1.0);
    {
        RealMenu menu;
        ASSERT_TRUE(menu.grab().save(folder + QStringLiteral("/menu.png")));
    }
    RealBoard board;
    ASSERT_TRUE(board.grabMap().save(folder + QStringLiteral("/map.png")));
}

class HiDpi : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_references = new TempFolder;
        s_referencesMade = grabReferences(s_references->path());
    }
    static void TearDownTestSuite()
    {
        delete s_references;
        s_references = nullptr;
    }
    static QImage reference(const char *name)
    {
        EXPECT_TRUE(s_referencesMade);
        return QImage(s_references->file(QLatin1String(name)))
            .convertToFormat(QImage::Format_RGB32);
    }

    // The province under a point of the map, as the shape boxes' outlines tell it.
    static int provinceAt(const Form1 &board, QPoint mapPixel)
    {
        for (int i = 0; i < canadaItems(); ++i) {
            const PictureBox *shape = board.Picture2[size_t(i)];
            if (shape->mask().contains(mapPixel - shape->pos()))
                return i;
        }
        return -1;
    }

private:
    static TempFolder *s_references;
    static bool s_referencesMade;
};
TempFolder *HiDpi::s_references = nullptr;
bool HiDpi::s_referencesMade = false;

TEST_F(HiDpi, MenuAndMapShowRealDetailAtTwoX)
{
    if (scale() != 2.0)
        GTEST_SKIP() << "the 2x pictures are measured at a scale of 2";
    RealMenu menu;
    const QImage menu2x = menu.grab();
    const QImage menu1x = reference("menu.png");
    ASSERT_EQ(menu2x.size(), menu1x.size() * 2);
    RealBoard board;
    const QImage map2x = board.grabMap();
    const QImage map1x = reference("map.png");
    ASSERT_EQ(map2x.size(), map1x.size() * 2);

    const struct {
        const char *what;
        QImage at1x, at2x;
    } grabs[] = {{"menu", menu1x, menu2x}, {"map", map1x, map2x}};
    for (const auto &g : grabs) {
        const QImage blownUp = g.at1x.scaled(g.at2x.size());
        const double blurred = edgeDetail(g.at1x, blownUp);
        const double sharp = edgeDetail(g.at1x, g.at2x);
        RecordProperty(std::string(g.what) + "_edge_detail_2x", std::to_string(sharp));
        EXPECT_GT(sharp, 0.6) << g.what;
        EXPECT_GT(sharp, blurred + 0.5) << g.what;
        // The same pictures, only finer.
        EXPECT_LT(meanDifference(g.at1x, g.at2x), 12.0) << g.what;
        std::printf("%s: edge detail 2x %.3f, 1x blown up %.3f, mean difference %.2f\n", g.what,
                    sharp, blurred, meanDifference(g.at1x, g.at2x));
    }
}

TEST_F(HiDpi, KnownPlacesTakeTheirProvincesClicks)
{
    RealBoard board;
    Form1 &b = *board.board;
    const MapData data = loadMapData(loadGameMap(QStringLiteral(MAPLORE_ART_MAPDATA)));
    // The map's reference places: each must be a click on its province.
    ASSERT_FALSE(data.map.places.empty());
    for (const ReferencePlace &place : data.map.places) {
        const QPointF p = data.projection.toMap(place.lon, place.lat);
        const QPoint mapPixel(int(std::floor(p.x())), int(std::floor(p.y())));
        ASSERT_EQ(provinceAt(b, mapPixel), place.item) << place.name.toStdString();
        QTest::mouseMove(b.windowHandle(), mapPixel + kMapPlace);
        EXPECT_EQ(board.state.hoverIndex, place.item) << place.name.toStdString();
        // The highlighted shape shows white around it (at 2x a coastal place may lie on the
        // finer coast's water, so the place's own pixel may not).
        const QImage shot = board.grabMap();
        const QRect around(
            QPoint(int((mapPixel.x() - 2) * scale()), int((mapPixel.y() - 2) * scale())),
            QPoint(int((mapPixel.x() + 3) * scale()) - 1, int((mapPixel.y() + 3) * scale()) - 1));
        int white = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                white += shot.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        EXPECT_GT(white, around.width() * around.height() / 4) << place.name.toStdString();
    }
    // A click on the asked province's place counts as found.
    const int asked = board.state.targetIndex;
    for (const ReferencePlace &place : data.map.places)
        if (place.item == asked) {
            const QPointF p = data.projection.toMap(place.lon, place.lat);
            QTest::mouseClick(b.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(int(std::floor(p.x())), int(std::floor(p.y()))) + kMapPlace);
            EXPECT_EQ(board.state.rightCount, 1) << place.name.toStdString();
            break;
        }
}

TEST_F(HiDpi, NeighboursShowOnlyTheBorderLineBetweenThemAndShapesKeepToTheirOutlines)
{
    RealBoard board;
    Form1 &b = *board.board;
    // Every shape in pure red: between two neighbours only red, the dark border line and water
    // the map shows there may show, never the map's light land through a seam.
    for (PictureBox *shape : b.Picture2)
        shape->setBackColor(Qt::red);
    const QImage shot = board.grabMap();
    const QSize map = b.Picture1->size();
    std::vector<int> owner(size_t(map.width()) * map.height(), -1);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            owner[size_t(y) * map.width() + x] = provinceAt(b, {x, y});
    auto ownerAt = [&](int x, int y) {
        return QRect(QPoint(0, 0), map).contains(x, y) ? owner[size_t(y) * map.width() + x] : -1;
    };
    auto device = [](double logical) {
        return int(std::floor(logical * scale()));
    };

    int crossings = 0, seams = 0;
    // Across every gap of up to two logical pixels between two provinces, along rows and columns.
    for (bool rows : {true, false}) {
        const int lines = rows ? map.height() : map.width();
        const int length = rows ? map.width() : map.height();
        for (int line = 0; line < lines; ++line)
            for (int at = 0; at + 1 < length; ++at) {
                auto ownerOn = [&](int k) {
                    return rows ? ownerAt(k, line) : ownerAt(line, k);
                };
                const int from = ownerOn(at);
                if (from < 0 || ownerOn(at + 1) >= 0)
                    continue;
                int gap = 1;
                while (gap <= 2 && ownerOn(at + gap) < 0)
                    ++gap;
                const int to = ownerOn(at + gap);
                if (to < 0 || to == from)
                    continue;
                ++crossings;
                const int across = device(line + 0.5);
                for (int d = device(at + 0.5); d <= device(at + gap + 0.5); ++d) {
                    const QColor c = rows ? shot.pixelColor(d, across) : shot.pixelColor(across, d);
                    // Red has no green and the line little (0x3a), so a green over 140 is
                    // more than half the light land (0xdc) showing.
                    const bool water = c.blue() > c.red() + 40;
                    if (c.green() > 140 && !water) {
                        if (++seams <= 10)
                            ADD_FAILURE() << "seam between " << from << " and " << to << " at "
                                          << (rows ? at : line) << "," << (rows ? line : at) << ": "
                                          << qPrintable(c.name());
                        break;
                    }
                }
            }
    }
    EXPECT_GT(crossings, 500);
    EXPECT_EQ(seams, 0);

    // Red shows only on or within one logical pixel of an outline (the clock's red digits apart).
    const QRect clock = b.Picture13->geometry();
    int strayPixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() < 200 || c.green() > 60 || c.blue() > 60)
                continue;
            const int lx = int(x / scale()), ly = int(y / scale());
            if (clock.contains(lx, ly))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = ownerAt(lx + dx, ly + dy) >= 0;
            strayPixels += near ? 0 : 1;
        }
    EXPECT_EQ(strayPixels, 0);
}

// On a dense screen the windows' icon carries its 2x picture too, as Qt's own reading of the
// file gives it.
TEST(HiDpiIcon, TheWindowIconHasItsTwoXPicture)
{
    ASSERT_GT(scale(), 1.0);
    const QIcon ours = builtInIcon(QStringLiteral("icon.png"));
    const QIcon qts(QStringLiteral(":/art/icon.png"));
    EXPECT_EQ(ours.availableSizes().size(), 2);
    EXPECT_EQ(ours.availableSizes(), qts.availableSizes());
}

// A program folder whose 2x files of the name buttons and raised shapes, and whose shapes'
// coverage pictures, are missing: the board still loads and plays, drawing the 1x pictures
// scaled up and the shapes as at 1x.
TEST(HiDpiWithoutTwoX, TheBoardDrawsTheOneXPicturesScaled)
{
    ASSERT_GT(scale(), 1.0);
    TempFolder copy;
    const QString folder = copy.file(QStringLiteral("maplore"));
    const QString built = qEnvironmentVariable("MAPLORE_PROGRAM_DIR");
    for (QDirIterator it(built, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString from = it.next();
        const QString to = folder + from.mid(built.size());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
        ASSERT_TRUE(QFile::copy(from, to)) << qPrintable(to);
    }
    int removed = 0;
    for (const char *sub : {"plain", "right", "wrong", "StatesDown", "fr/plain"})
        for (const QString &name : QDir(folder + u'/' + QLatin1String(sub))
                                       .entryList({QStringLiteral("*@2x.*")}, QDir::Files))
            removed += QFile::remove(folder + u'/' + QLatin1String(sub) + u'/' + name) ? 1 : 0;
    ASSERT_GT(removed, 4 * canadaItems());
    ASSERT_TRUE(QDir(folder + QStringLiteral("/StatesCover")).removeRecursively());

    RealBoard board(folder);
    Form1 &b = *board.board;
    for (int i = 0; i < canadaItems(); ++i) {
        const QImage shown = b.Picture3[size_t(i)]->picture();
        const QImage plain(folder + QStringLiteral("/plain/%1.gif").arg(i));
        EXPECT_EQ(shown.devicePixelRatio(), 1.0) << i;
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  plain.convertToFormat(QImage::Format_RGB32))
            << i;
    }
    // On screen at its logical size: the grab, brought back to 1x, is the 1x picture (up to the
    // letters' edges, smoothed twice; a picture drawn unscaled would fill a quarter of it).
    PictureBox *button = b.Picture3[4];
    const QImage plain =
        QImage(folder + QStringLiteral("/plain/4.gif")).convertToFormat(QImage::Format_RGB32);
    const QImage grabbed = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(grabbed.width(), int(plain.width() * scale()));
    EXPECT_LT(meanDifference(plain, grabbed.copy(0, 0, int(plain.width() * scale()),
                                                 int(plain.height() * scale()))),
              40.0);
    EXPECT_EQ(b.Picture1->findChild<QWidget *>(QStringLiteral("ShapeLayer")), nullptr);

    // A wrong answer marks the asked name's button, from the 1x file too.
    board.state.gameType = kPickNames;
    b.resetGame();
    const int asked = board.state.targetIndex;
    const int other = (asked + 1) % canadaItems();
    QTest::mouseClick(b.windowHandle(), Qt::LeftButton, {},
                      b.Picture3[size_t(other)]->geometry().center());
    EXPECT_EQ(b.Picture3[size_t(asked)]->picture().convertToFormat(QImage::Format_RGB32),
              QImage(folder + QStringLiteral("/wrong/%1.gif").arg(asked))
                  .convertToFormat(QImage::Format_RGB32));
}

TEST_F(HiDpi, TheFocusRingHugsTheCoverageEdgeOfTheFocusedProvince)
{
    KeyboardPlay keys;
    RealBoard board;
    Form1 &b = *board.board;
    b.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    const QColor white(255, 255, 255), blue(75, 85, 190);
    // The focus starts on Alberta: Right to Saskatchewan, Left back, Left to British Columbia
    // across the Rockies' slanting border.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}) {
        QTest::keyClick(b.windowHandle(), key);
        const FocusRing *ring = b.findChild<FocusRing *>();
        ASSERT_TRUE(ring != nullptr && ring->isVisible());
        int province = -1;
        for (int i = 0; i < canadaItems(); ++i)
            if (b.Picture2[size_t(i)]->hasFocus())
                province = i;
        ASSERT_GE(province, 0);
        SCOPED_TRACE(province);
        const QImage shot = board.grab();
        const QPointF origin = QPointF(b.Picture2[size_t(province)]->mapTo(&b, QPoint(0, 0)));
        const QImage cover =
            QImage(programPath(QStringLiteral("StatesCover/%1@2x.png").arg(province)))
                .convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(cover.isNull());
        auto coverAt = [&cover](int x, int y) {
            return cover.rect().contains(x, y) ? cover.constScanLine(y)[x] : uchar(0);
        };
        // The screen pixel under a coverage pixel's middle.
        auto seenAt = [&](int x, int y) {
            const QPointF logical = origin + QPointF(x + 0.5, y + 0.5) / 2.0;
            const QPoint at(int(std::floor(logical.x() * scale())),
                            int(std::floor(logical.y() * scale())));
            return shot.rect().contains(at) ? shot.pixelColor(at) : QColor();
        };
        int inside = 0, ringInside = 0, edge = 0, whiteEdge = 0;
        for (int y = 0; y < cover.height(); ++y)
            for (int x = 0; x < cover.width(); ++x) {
                const QColor seen = seenAt(x, y);
                if (coverAt(x, y) >= 128) {
                    ++inside;
                    ringInside += seen == white || seen == blue ? 1 : 0;
                } else if (coverAt(x - 1, y) >= 128 || coverAt(x + 1, y) >= 128 ||
                           coverAt(x, y - 1) >= 128 || coverAt(x, y + 1) >= 128) {
                    // Just outside the shape: the ring's white band starts here.
                    ++edge;
                    whiteEdge += seen == white ? 1 : 0;
                }
            }
        ASSERT_GT(inside, 1000);
        ASSERT_GT(edge, 200);
        // A ring following the 1x outline scaled up lies over the shape's edge in places and
        // leaves gaps beside it in others.
        // At 2x a screen pixel is a coverage pixel; at 1.5x some straddle the edge (about 85%
        // of those outside come out white).
        const int slack = scale() == 2.0 ? 0 : 1;
        EXPECT_LE(ringInside * 100, inside * slack) << ringInside << " of " << inside;
        EXPECT_GE(whiteEdge * 100, edge * (100 - 20 * slack)) << whiteEdge << " of " << edge;
    }
}
