// Playing the three games on the board window with clicks sent to it as a player would.
#include "board_fixture.h"
#include "support/test_maps.h"

#include "game/board_files.h"
#include "platform/error.h"
#include "platform/picture_box.h"

#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cerrno>

namespace
{
// What the screen shows of a control right now (the window's backing store), as opposed to
// what a fresh render of the widget would show.
QImage onScreen(QWidget *window, QWidget *control)
{
    const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage rendered(QWidget *window, QWidget *control)
{
    const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

TEST_F(BoardTest, ExecReturnsWhenTheBoardHidesItself)
{
    Form1 &b = startGame(kPickProvinces);
    b.hide();
    bool stillRunning = false;
    QTimer::singleShot(0, &b, [&] { b.hide(); });
    QTimer::singleShot(5000, &b, [&] {
        stillRunning = true;
        b.done(0);
    });
    b.exec();
    EXPECT_FALSE(stillRunning);
    EXPECT_FALSE(b.isVisible());
}

TEST_F(BoardTest, OutlinesDecideWhichProvinceTakesAClick)
{
    Form1 &b = startGame(kPickProvinces);
    const QString firstName = b.Label3->text();
    EXPECT_EQ(firstName, state.provinceNames[state.targetIndex]);

    // Inside Yukon's box, outside every outline: the map beneath takes it and nothing happens.
    click(mapPoint(36, 142));
    EXPECT_EQ(state.turnPos, 0);
    EXPECT_EQ(b.Label3->text(), firstName);

    // Each square lies inside other provinces' boxes too; only its own shape takes the click.
    for (int turn = 0; turn < canadaItems(); ++turn)
        click(provincePoint(state.targetIndex));
    EXPECT_EQ(state.rightCount, 13);
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_TRUE(state.provinceState[i]) << i;
    EXPECT_FALSE(b.isVisible());
}

TEST_F(BoardTest, ACapitalStarCountsForItsProvince)
{
    state.optPlayCapitals = true;
    Form1 &b = startGame(kFindAll);
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_TRUE(b.Picture6[i]->isVisible()) << i;
    int clicks = 0;
    while (b.isVisible() && clicks++ < 20) {
        EXPECT_EQ(b.Label3->text(), state.capitalNames[state.targetIndex]);
        click(starPoint(state.targetIndex));
    }
    EXPECT_EQ(clicks, 13);
    EXPECT_EQ(state.rightCount, 13);
}

TEST_F(BoardTest, AStarOverItsOwnShapeAndAnothersCountsForItsProvince)
{
    // British Columbia's star lies over British Columbia's shape and over Yukon's, the shape
    // made last; the stars lie above every shape, so the star takes the click.
    const QRect star(QPoint(canadaMap().items[size_t(1)].labelPoint.x(),
                            canadaMap().items[size_t(1)].labelPoint.y()),
                     QSize(10, 9));
    for (const int province : {1, 12}) {
        const QPoint box = shapeBoxOffset(canadaMap(), province);
        writeOutline(
            QStringLiteral("%1.rgn").arg(province),
            QRegion(star.translated(-box)) +
                QRegion(QRect(provincePoint(province) - mapPoint(4, 4) - box, QSize(8, 8))));
    }
    state.optPlayCapitals = true;
    startGame(kPickProvinces);
    for (int turn = 0; turn < canadaItems(); ++turn)
        click(starPoint(state.targetIndex));
    EXPECT_EQ(state.rightCount, 13);
    EXPECT_TRUE(state.provinceState[1]);
}

TEST_F(BoardTest, AnOutlineFileThatFormsNoRegionIsReportedWithItsName)
{
    // Such a shape would be its whole box, over sea and other provinces, taking their clicks.
    const struct {
        const char *file;
        int keep; // bytes left, or -1 for a block of another type than rectangles
    } cases[] = {{"12.rgn", 40}, {"12.rgn", 20}, {"5.rgn", -1}, {"star.rgn", -1}};
    state.gameType = kPickProvinces;
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.file);
        SCOPED_TRACE(c.file + std::string(" keeping ") + std::to_string(c.keep));
        const QByteArray intact = damageOutline(name, c.keep);
        try {
            Form1 b(state, services);
            ADD_FAILURE() << "the board loaded";
        } catch (const MapError &e) {
            EXPECT_EQ(e.number, kErrBadFileFormat);
            EXPECT_TRUE(
                e.description.contains(m_programFolder.file(QStringLiteral("StatesUp/") + name)))
                << e.description.toStdString();
        }
        writeOutlineBytes(name, intact);
    }
    startGame(kPickProvinces); // repaired, the board loads again
}

TEST_F(BoardTest, AMissingOutlineFileIsReportedWithItsName)
{
    QFile::remove(m_programFolder.file(QStringLiteral("StatesUp/3.rgn")));
    state.gameType = kPickProvinces;
    try {
        Form1 b(state, services);
        FAIL() << "the board loaded";
    } catch (const MapError &e) {
        EXPECT_EQ(e.number, ENOENT);
        EXPECT_TRUE(e.description.contains(QStringLiteral("3.rgn"))) << e.description.toStdString();
    }
}

TEST_F(BoardTest, TheNamesMapTakesEveryClickOnTheMap)
{
    Form1 &b = startGame(kPickProvinces);
    press(Qt::Key_F1);
    ASSERT_TRUE(b.Picture4->isVisible());
    click(provincePoint(state.targetIndex));
    click(starPoint(state.targetIndex));
    EXPECT_EQ(state.turnPos, 0);
    press(Qt::Key_F1);
    click(provincePoint(state.targetIndex));
    EXPECT_EQ(state.turnPos, 1);
}

TEST_F(BoardTest, PickProvincesWholeGameMarksTheAskedProvincesButtons)
{
    Form1 &b = startGame(kPickProvinces);
    QString labelDuringPause;
    bool clockDuringPause = true;
    bool doneOnScreen = false;
    duringPause = [&] {
        labelDuringPause = b.Label3->text();
        clockDuringPause = b.Timer1->isActive();
        // The event loop is blocked: only what was repainted at once is on the screen.
        doneOnScreen = onScreen(&b, b.Label3) == rendered(&b, b.Label3);
    };

    // Turns 3, 6, 9 and 12 click the province solved first: a wrong answer.
    std::vector<int> asked(static_cast<std::size_t>(canadaItems()));
    for (int turn = 0; turn < canadaItems(); ++turn) {
        asked[turn] = state.targetIndex;
        EXPECT_EQ(b.Label3->text(), state.provinceNames[asked[turn]]) << turn;
        const bool wrong = turn % 3 == 0 && turn > 0;
        click(provincePoint(wrong ? asked[0] : asked[turn]));
        EXPECT_EQ(state.turnPos, turn + 1);
        if (turn < 12) {
            EXPECT_TRUE(b.isVisible()) << turn;
        }
    }
    EXPECT_EQ(state.rightCount, 9);
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(pauses, std::vector<int>{750});
    EXPECT_EQ(labelDuringPause, QStringLiteral("Done!!"));
    EXPECT_FALSE(clockDuringPause);
    EXPECT_TRUE(doneOnScreen);

    for (int turn = 0; turn < canadaItems(); ++turn) {
        const int p = asked[turn];
        const bool wrong = turn % 3 == 0 && turn > 0;
        const ButtonMark mark = wrong ? ButtonMark::Wrong : ButtonMark::Right;
        EXPECT_TRUE(showsPictureFile(b.Picture3[p], nameButtonPath(*gameMap, mark, p, false)))
            << turn;
        EXPECT_EQ(b.Picture2[p]->hasPicture(), !wrong) << turn;
    }
    EXPECT_EQ(b.Picture2[asked[0]]->picture(),
              QImage(raisedShapePath(*gameMap, asked[0]))
                  .convertToFormat(b.Picture2[asked[0]]->picture().format()));
}

TEST_F(BoardTest, FindAllAsksMissesAgainUntilAllThirteenAreFound)
{
    Form1 &b = startGame(kFindAll);
    int clicks = 0;
    while (state.provincesLeft > 0) {
        ASSERT_LT(++clicks, 40);
        const int asked = state.targetIndex;
        if (clicks % 3 == 0) {
            const int last = state.turnOrder[state.provincesLeft];
            click(provincePoint((asked + 1) % canadaItems()));
            EXPECT_EQ(state.targetIndex, last);
            EXPECT_EQ(b.Label3->text(), state.provinceNames[last]);
            EXPECT_EQ(state.turnOrder[state.provincesLeft], asked);
            EXPECT_TRUE(showsPictureFile(b.Picture3[asked],
                                         nameButtonPath(*gameMap, ButtonMark::None, asked, false)));
        } else {
            click(provincePoint(asked));
        }
    }
    // One left: a miss asks the same province again.
    const int last = state.targetIndex;
    click(provincePoint((last + 1) % canadaItems()));
    EXPECT_EQ(state.targetIndex, last);
    EXPECT_TRUE(b.isVisible());
    click(provincePoint(last));
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(state.rightCount, 13);
    EXPECT_EQ(pauses, std::vector<int>{750});
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_TRUE(
            showsPictureFile(b.Picture3[i], nameButtonPath(*gameMap, ButtonMark::Right, i, false)))
            << i;
}

TEST_F(BoardTest, PickNamesFlashesTheAskedProvinceAndTakesNameButtons)
{
    Form1 &b = startGame(kPickNames);
    EXPECT_FALSE(b.Picture5->isVisible());
    int t = state.targetIndex;
    EXPECT_EQ(b.Picture2[t]->backColor(), QColor(Qt::white));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.Picture2[t]->backColor() == shade(t); }, 3000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return b.Picture2[t]->backColor() == QColor(Qt::white); }, 3000));

    // The map takes no answers in this game.
    click(provincePoint(t));
    EXPECT_EQ(state.turnPos, 0);

    // A wrong name marks the flashing province's button and stops its flashing.
    const int other = (t + 1) % canadaItems();
    click(buttonPoint(other));
    EXPECT_EQ(state.turnPos, 1);
    EXPECT_TRUE(
        showsPictureFile(b.Picture3[t], nameButtonPath(*gameMap, ButtonMark::Wrong, t, false)));
    EXPECT_TRUE(showsPictureFile(b.Picture3[other],
                                 nameButtonPath(*gameMap, ButtonMark::None, other, false)));
    EXPECT_EQ(b.Picture2[t]->backColor(), shade(t));
    const int next = state.targetIndex;
    EXPECT_EQ(b.Picture2[next]->backColor(), QColor(Qt::white));
    QTest::qWait(700);
    EXPECT_EQ(b.Picture2[t]->backColor(), shade(t));

    // The buttons still answer while the names map covers the map.
    press(Qt::Key_F1);
    for (int turn = 1; turn < canadaItems(); ++turn) {
        t = state.targetIndex;
        click(buttonPoint(t));
        EXPECT_TRUE(b.Picture2[t]->hasPicture()) << turn;
    }
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(state.rightCount, 12);
    EXPECT_EQ(state.turnPos, 13);
    EXPECT_EQ(pauses, std::vector<int>{750});
    EXPECT_FALSE(b.Timer1->isActive());
}

TEST_F(BoardTest, HoverHighlightsTheShapeUnderThePointerButNoRaisedShape)
{
    Form1 &b = startGame(kPickProvinces);
    const int a = state.turnOrder[1];
    const int c = state.turnOrder[2];
    moveTo(provincePoint(a));
    EXPECT_EQ(b.Picture2[a]->backColor(), QColor(Qt::white));
    moveTo(provincePoint(c));
    EXPECT_EQ(b.Picture2[a]->backColor(), shade(a));
    EXPECT_EQ(b.Picture2[c]->backColor(), QColor(Qt::white));

    const int solved = state.targetIndex;
    click(provincePoint(solved)); // right, shows its raised shape
    ASSERT_TRUE(b.Picture2[solved]->hasPicture());
    moveTo(provincePoint(a));
    const QColor underRaised = b.Picture2[solved]->backColor();
    moveTo(provincePoint(solved));
    EXPECT_EQ(b.Picture2[solved]->backColor(), underRaised);
    EXPECT_EQ(b.Picture2[a]->backColor(), QColor(Qt::white)); // the highlight stays
    EXPECT_EQ(state.hoverIndex, a);

    // A new game: the first move highlights, whatever was highlighted before.
    startGame(kPickProvinces);
    EXPECT_EQ(b.Picture2[a]->backColor(), shade(a));
    moveTo(mapPoint(36, 142)); // off every shape: the map has no highlight
    moveTo(provincePoint(a));
    EXPECT_EQ(b.Picture2[a]->backColor(), QColor(Qt::white));
    EXPECT_FALSE(b.Picture2[solved]->hasPicture());
}
