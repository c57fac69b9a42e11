#pragma once

#include "game/form1.h"
#include "game/game_state.h"
#include "platform/services.h"
#include "support/temp_folder.h"

#include <QPoint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class PictureBox;

// A program folder of small stand-in assets and a board played through its real window.
// Each province's outline is an 8 x 8 square 12 pixels below its capital star, so the squares
// lie inside other provinces' boxes and only the outlines can tell them apart.
class BoardTest : public ::testing::Test
{
protected:
    BoardTest();
    ~BoardTest() override;

    // Loads the board if it is not loaded and starts a game as the menu does.
    Form1 &startGame(GameType type);

    // Points in the board window's client area.
    static QPoint mapPoint(int x, int y) { return {x + 2, y + 1}; }
    static QPoint provincePoint(int province);
    static QPoint starPoint(int province);
    QPoint buttonPoint(int province) const;

    void click(QPoint windowPoint);
    void moveTo(QPoint windowPoint);
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The stand-in picture files.
    QImage fixturePicture(const QString &path) const;
    // True when the box, grabbed from the screen as drawn, shows exactly that picture file.
    bool showsPictureFile(PictureBox *box, const QString &path) const;
    QColor shade(int province) const;

    // Writes an outline file (rectangle list) for one province or for the star.
    void writeOutline(const QString &name, const QRegion &region);
    // Damages an outline file written before: cut off after `keep` bytes, or (keep < 0) given a
    // block type other than rectangles. Answers the file's bytes as they were.
    QByteArray damageOutline(const QString &name, int keep);
    void writeOutlineBytes(const QString &name, const QByteArray &bytes);

    TempFolder m_programFolder;
    TempFolder m_settingsFolder;
    const GameMap *gameMap = nullptr; // Canada's, its pictures the stand-ins
    GameState state;
    ManualTime time;
    SystemRandom random;
    std::vector<int> pauses;
    std::function<void()> duringPause;
    Services services;
    std::unique_ptr<Form1> board;
};
