#pragma once

#include <QDialog>
#include <array>

class CaptionFrame;
struct GameMap;
class QLabel;

// The help window: fixed texts about the games, the scoring, F1 on the board and the options.
class Form4 : public QDialog
{
    Q_OBJECT
public:
    // A map with texts of its own gets the help written for any map, with its games' names.
    explicit Form4(QWidget *owner = nullptr, const GameMap *map = nullptr);

    std::array<QLabel *, 8> Label1{};      // index 1 does not exist
    std::array<CaptionFrame *, 4> Frame{}; // Frame1 to Frame4

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The scoring text: three sentences joined by runs of blanks that end their lines.
QString scoringHelpText();
// The same for the map: its own bonus seconds where it has texts of its own.
QString scoringHelpText(const GameMap *map);
