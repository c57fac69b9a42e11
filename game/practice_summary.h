#pragma once

#include "game/practice_rules.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
struct GameState;

// The summary after a Practice session, in the look of the score summary: what was practised
// and what is now better known.
class PracticeSummary : public QDialog
{
    Q_OBJECT
public:
    PracticeSummary(const GameState &state, const PracticeSession &session,
                    QWidget *owner = nullptr);

    std::array<QLabel *, 4> lines{}; // heading, practised, better known, missed
    QPushButton *okButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
