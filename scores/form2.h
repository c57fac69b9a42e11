#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
struct GameState;

// The score summary shown after every game: works out finalScore when it loads.
class Form2 : public QDialog
{
    Q_OBJECT
public:
    explicit Form2(GameState &state, QWidget *owner = nullptr);

    std::array<QLabel *, 6> Label2{}; // heading, then the five lines
    QPushButton *Command2 = nullptr;
};
