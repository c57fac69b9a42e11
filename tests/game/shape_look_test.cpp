// An item painted less than it is clicked, as a river's stroke within its click band: the three
// isles copied into a program folder of the test's own, where North Isle's look is a band three
// pixels high across its outline. Through the real board: a click off the band but on the
// outline answers for the isle, the shape paints its band alone (shade and raised picture), and
// the focus ring runs round the band. An item with a noun says it to screen readers.
#include "game/form1.h"
#include "gfx/dib_section_region.h"
#include "gfx/region_data.h"
#include "platform/error.h"
#include "platform/focus_ring.h"
#include "platform/keyboard_play.h"
#include "platform/language.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "support/look_program.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr int kNorth = 0;
constexpr QPoint kStarMiddle(5, 4);
const QColor kRingBlue(75, 85, 190);

class LookedIsles : public ::testing::Test
{
protected:
    LookedIsles()
    {
        copyFolder(QStringLiteral(MAPLORE_THREE_ISLES_PROGRAM), program.path());
        setProgramFolder(program.path());
        loadMap();
        // The band runs through the isle's label point, which lies well inside it.
        const QPoint middle = labelIn(kNorth);
        look = writeBandLook(map.pictureFolder, kNorth, middle.y() - 1, 3);
        cDIBSectionRegion outline;
        EXPECT_TRUE(outline.LoadFromFile(map.picturePath(QStringLiteral("StatesUp/0.rgn"))));
        click = outline.region().value_or(QRegion());
    }
    ~LookedIsles() override
    {
        board.reset();
        setProgramFolder(QString());
        setProgramLanguage(Language::English);
    }

    void loadMap()
    {
        map = loadGameMap(programMapFolder(QStringLiteral("three-isles")));
        useMap(state, map);
    }

    // An item's label point's star middle in its shape box.
    QPoint labelIn(int item) const
    {
        return map.items[size_t(item)].labelPoint + kStarMiddle - map.items[size_t(item)].shapeBox;
    }

    Form1 &open(GameType type)
    {
        state.gameType = type;
        board = std::make_unique<Form1>(state, services);
        board->resetGame();
        board->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(board.get()));
        return *board;
    }

    // A point of item's shape box, in the board window.
    QPoint inWindow(int item, QPoint at) const
    {
        return board->Picture2[size_t(item)]->mapTo(board.get(), at);
    }

    QImage grabMap() const
    {
        return board->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The map's pixels that differ with North Isle's shape shown and hidden, in its box.
    QRegion paintedByNorth()
    {
        PictureBox *shape = board->Picture2[kNorth];
        const QImage with = grabMap();
        shape->hide();
        const QImage without = grabMap();
        shape->show();
        QRegion changed;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    changed += QRect(QPoint(x, y) - shape->pos(), QSize(1, 1));
        return changed;
    }

    TempFolder program;
    TempFolder settings;
    GameMap map;
    GameState state;
    ManualTime time;
    SystemRandom random;
    Services services{SettingsStore(settings.path()), &random, &time, [](int) {
                      }};
    QRegion look;
    QRegion click;
    std::unique_ptr<Form1> board;
};
} // namespace

TEST_F(LookedIsles, AClickOnTheOutlineOffTheLookAnswersForTheItem)
{
    // Below the band, inside the outline: where a river's click band reaches past its stroke.
    const QPoint offLook = labelIn(kNorth) + QPoint(0, 5);
    ASSERT_TRUE(click.contains(offLook));
    ASSERT_FALSE(look.contains(offLook));

    Form1 &b = open(kPickProvinces);
    EXPECT_EQ(b.Picture2[kNorth]->lookRegion(), look);
    EXPECT_EQ(b.Picture2[kNorth]->mask(), click) << "clicks stay with the outline";
    for (int i = 1; i < 3; ++i)
        EXPECT_TRUE(b.Picture2[size_t(i)]->lookRegion().isEmpty()) << "no look file: as ever";

    std::vector<int> judged;
    QObject::connect(&b, &Form1::answerJudged, [&](int asked, int answered, bool right, double) {
        judged.push_back(answered);
        EXPECT_TRUE(right) << asked << " answered " << answered;
    });
    for (int turn = 0; turn < 3 && b.isVisible(); ++turn) {
        const int target = state.targetIndex;
        ASSERT_GE(target, 0);
        ASSERT_LT(target, 3);
        const QPoint at = target == kNorth ? offLook : labelIn(target);
        QTest::mouseClick(b.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(target, at));
    }
    EXPECT_EQ(judged.size(), 3u);
    EXPECT_EQ(state.rightCount, 3);
}

TEST_F(LookedIsles, TheShapePaintsItsLookAloneInItsShadeAndRaised)
{
    Form1 &b = open(kPickProvinces);
    const QRegion shaded = paintedByNorth();
    EXPECT_EQ(shaded, look) << "the whole band in its shade, nothing of the rest of the isle";

    // Answered right, the isle shows its raised picture, drawn for the whole outline: cut to
    // the band all the same.
    while (b.isVisible() && state.targetIndex != kNorth)
        QTest::mouseClick(b.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          inWindow(state.targetIndex, labelIn(state.targetIndex)));
    ASSERT_EQ(state.targetIndex, kNorth);
    QTest::mouseClick(b.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      inWindow(kNorth, labelIn(kNorth)));
    ASSERT_TRUE(b.Picture2[kNorth]->hasPicture());
    if (!b.isVisible())
        b.show(); // the last answer ended the game; the board still paints
    const QRegion raised = paintedByNorth();
    EXPECT_FALSE(raised.isEmpty());
    EXPECT_TRUE((raised - look).isEmpty()) << (raised - look).boundingRect().y();
}

TEST_F(LookedIsles, TheFocusRingRunsRoundTheLookInsideTheOutline)
{
    KeyboardPlay keys;
    Form1 &b = open(kPickProvinces);
    b.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    b.Picture2[kNorth]->setFocus(Qt::OtherFocusReason);
    // North Isle lies furthest west: Left keeps the focus on it and brings the ring.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    ASSERT_TRUE(b.Picture2[kNorth]->hasFocus());
    const auto *ring = b.findChild<FocusRing *>();
    ASSERT_TRUE(ring != nullptr && ring->isVisible());

    const QImage shot = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint box = inWindow(kNorth, QPoint(0, 0));
    const int reach = 2 * FocusRing::kBand + 1;
    int blue = 0, blueOnOutline = 0, blueAway = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) != kRingBlue)
                continue;
            const QPoint at = QPoint(x, y) - box;
            ++blue;
            if (click.contains(at))
                ++blueOnOutline;
            const QRect near(at - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
            if (!look.intersects(near) || look.contains(at))
                ++blueAway;
        }
    EXPECT_GT(blue, 0);
    EXPECT_EQ(blueAway, 0) << "every blue pixel lies just outside the band";
    EXPECT_GT(blueOnOutline, blue / 2) << "the ring follows the band, not the outline";
}

TEST_F(LookedIsles, AShapeWithANounSaysItInTheProgramsLanguage)
{
    QFile file(map.filePath(QStringLiteral("map.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonArray items = json.value(QStringLiteral("items")).toArray();
    QJsonObject north = items[kNorth].toObject();
    north.insert(QStringLiteral("noun"),
                 QJsonObject{{QStringLiteral("en"), QStringLiteral("river")},
                             {QStringLiteral("fr"), QStringLiteral("cours d’eau")}});
    items[kNorth] = north;
    json.insert(QStringLiteral("items"), items);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(json).toJson());
    file.close();
    loadMap();

    struct Case {
        Language language;
        const char *noun;
        const char *others;
    };
    for (const Case &c :
         {Case{Language::English, "river on the map", "province on the map"},
          Case{Language::French, "cours d’eau sur la carte", "province sur la carte"}}) {
        setProgramLanguage(c.language);
        Form1 &b = open(kPickProvinces);
        // Its kind, never its name: the board gives no answer away.
        EXPECT_EQ(b.Picture2[kNorth]->accessibleName(), QString::fromUtf8(c.noun));
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(b.Picture2[size_t(i)]->accessibleName(), QString::fromUtf8(c.others));
    }
}

TEST_F(LookedIsles, ALookFileThatFormsNoRegionIsReportedWithItsName)
{
    // Such an item would be drawn nowhere, or as its whole box.
    const QString path = map.picturePath(QStringLiteral("StatesLook/0.rgn"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray intact = file.readAll();
    file.close();
    QByteArray otherType = intact;
    otherType[4] = 2;
    const std::optional<QByteArray> empty = regionData(QRegion());
    ASSERT_TRUE(empty.has_value());
    const struct {
        const char *fault;
        QByteArray bytes;
    } cases[] = {
        {"cut short", intact.left(40)}, {"not rectangles", otherType}, {"no rectangle", *empty}};
    state.gameType = kPickProvinces;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        try {
            Form1 b(state, services);
            ADD_FAILURE() << "the board loaded";
        } catch (const MapError &e) {
            EXPECT_EQ(e.number, kErrBadFileFormat);
            EXPECT_TRUE(e.description.contains(path)) << e.description.toStdString();
        }
    }
}
