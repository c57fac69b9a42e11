/*
 * Builds a temporary program folder for board tests and drives a real Form1 window through Qt's
 * test mouse and key events. The constructor writes flat-colour pictures and rectangle outline
 * files for every province of Canada's map into that folder. Each outline is placed 12 pixels
 * below the province's label point, so provincePoint and starPoint can work out click positions
 * from map data alone, and mapPoint shifts them into window coordinates. Tests call startGame
 * first, because the click, picture and button helpers all read the board it creates.
 */
#include "board_fixture.h"
#include "support/test_maps.h"

#include "game/board_files.h"
#include "gfx/region_data.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace
{
QPoint labelPoint(int province)
{
    return canadaMap().items.at(static_cast<std::size_t>(province)).labelPoint;
}

QPoint outlineCorner(int province)
{
    return labelPoint(province) + QPoint(0, 12);
}

// Creates the parent folders first. ASSERT_TRUE in a void function returns only from writePng, so
// a failed save is reported but the constructor still goes on to the next file.
void writePng(const QString &path, QSize size, QColor color, const char *format = "PNG")
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // A stripe, so a picture drawn at the wrong place or size does not match.
    for (int x = 0; x < size.width(); ++x)
        image.setPixelColor(x, size.height() / 2, QColor(255 - color.red(), 0, 0));
    ASSERT_TRUE(image.save(path, format));
}
} // namespace

BoardTest::BoardTest()
    : services{SettingsStore(m_settingsFolder.path()), &random, &time, [this](int ms) {
                   pauses.push_back(ms);
                   if (duringPause)
                       duringPause();
               }}
{
    // The program folder is set before any map path is resolved or file written, so everything
    // lands inside the temporary folder.
    setProgramFolder(m_programFolder.path());
    gameMap = &canadaMap(m_programFolder.path());
    useMap(state, *gameMap);
    QDir().mkpath(m_programFolder.file(QStringLiteral("StatesUp")));
    writePng(mapPicturePath(*gameMap), {623, 472}, QColor(90, 120, 160), "JPEG");
    writePng(gameMap->picturePath(QStringLiteral("namesmap.jpg")), {622, 477},
             QColor(200, 200, 160), "JPEG");
    writePng(gameMap->picturePath(QStringLiteral("fr/namesmap.jpg")), {622, 477},
             QColor(160, 200, 200), "JPEG");
    for (int i = 0; i < gameMap->itemCount(); ++i) {
        // Outline files hold the square relative to the shape's box, so subtracting shapeBoxOffset
        // puts the 8 x 8 square at outlineCorner on the map.
        writeOutline(QStringLiteral("%1.rgn").arg(i),
                     QRegion(QRect(outlineCorner(i) - shapeBoxOffset(*gameMap, i), QSize(8, 8))));
        for (bool capitals : {false, true}) {
            const int b = capitals ? 1 : 0;
            // Red follows the mark (40, 80 or 120), green the province (15 * i, at most 180 for
            // province 12) and blue the capitals flag (100 or 200), so every button file has a
            // different colour.
            writePng(nameButtonPath(*gameMap, ButtonMark::None, i, capitals), {155, 19},
                     QColor(40, 15 * i, 100 + 100 * b));
            writePng(nameButtonPath(*gameMap, ButtonMark::Right, i, capitals), {155, 19},
                     QColor(80, 15 * i, 100 + 100 * b));
            writePng(nameButtonPath(*gameMap, ButtonMark::Wrong, i, capitals), {155, 19},
                     QColor(120, 15 * i, 100 + 100 * b));
        }
        writePng(raisedShapePath(*gameMap, i), {430, 330}, QColor(30, 15 * i, 250));
    }
    // A star: a plus sign filling its 10 x 9 box's middle.
    writeOutline(QStringLiteral("star.rgn"), QRegion(2, 0, 6, 9) + QRegion(0, 3, 10, 3));
}

BoardTest::~BoardTest()
{
    // The board is destroyed while the program folder is still set, and only then is the folder
    // cleared.
    board.reset();
    setProgramFolder(QString());
}

Form1 &BoardTest::startGame(GameType type)
{
    state.gameType = type;
    state.gameAborted = false;
    // An existing board is reused unless it is missing or unloaded, so a second game in one test
    // plays on the same window.
    if (!board || board->isUnloaded())
        board = std::make_unique<Form1>(state, services);
    // Picture5 is hidden and Timer2 runs only in the Pick Names game; the other games stop the
    // timer.
    board->Picture5->setVisible(type != kPickNames);
    if (type == kPickNames)
        board->Timer2->start();
    else
        board->Timer2->stop();
    board->resetGame();
    board->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    return *board;
}

QPoint BoardTest::provincePoint(int province)
{
    const QPoint corner = outlineCorner(province);
    // This is the centre of the 8 x 8 square. For example, label (100, 50) gives corner (100, 62),
    // centre (104, 66) and window point (106, 67).
    return mapPoint(corner.x() + 4, corner.y() + 4);
}

QPoint BoardTest::starPoint(int province)
{
    // The star's box is 10 x 9 at the label point, and the plus covers columns 2 to 7 and rows 3
    // to 5, so offset (5, 4) lies where the two bars cross.
    return mapPoint(labelPoint(province).x() + 5, labelPoint(province).y() + 4);
}

QPoint BoardTest::buttonPoint(int province) const
{
    return board->Picture3[province]->geometry().center();
}

void BoardTest::click(QPoint windowPoint)
{
    QTest::mouseClick(board->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint);
}

void BoardTest::moveTo(QPoint windowPoint)
{
    QTest::mouseMove(board->windowHandle(), windowPoint);
}

void BoardTest::press(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(board->windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

QImage BoardTest::fixturePicture(const QString &path) const
{
    return loadPicture(path).convertToFormat(QImage::Format_RGB32);
}

bool BoardTest::showsPictureFile(PictureBox *box, const QString &path) const
{
    const QImage expected = fixturePicture(path);
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Both images are in RGB32, and only the grab's top-left part of the file's size is compared,
    // so a larger box still matches when the picture is drawn at its origin.
    return shown.copy(QRect(QPoint(0, 0), expected.size())) == expected;
}

QColor BoardTest::shade(int province) const
{
    return toQColor(state.shadeColors[province]);
}

void BoardTest::writeOutline(const QString &name, const QRegion &region)
{
    // regionData's result is dereferenced without a check, so the region must be one it can
    // encode.
    writeOutlineBytes(name, *regionData(region));
}

void BoardTest::writeOutlineBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(m_programFolder.file(QStringLiteral("StatesUp/") + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray BoardTest::damageOutline(const QString &name, int keep)
{
    QFile file(m_programFolder.file(QStringLiteral("StatesUp/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray intact = file.readAll();
    QByteArray block = intact;
    // A non-negative keep truncates the file to that many bytes; a negative keep overwrites byte
    // 4, which the header describes as the block type, with 7.
    if (keep >= 0)
        block.truncate(keep);
    else
        block[4] = 7;
    writeOutlineBytes(name, block);
    // The intact bytes are returned so a test can restore the file with writeOutlineBytes.
    return intact;
}
