#pragma once

#include "platform/yes_no_question.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

class PictureBox;
class QLabel;
class QTimer;
class ScoreLists;
struct GameState;

// The high-score window. Loading it handles the first list: after a game it decides whether
// finalScore enters the list of gameType, asks for the name and stores the result, whose row
// then blinks. Every six seconds it fades over to the next game's list. The lists are those of
// lists (the class's server or the local file), or the local file when lists is null.
class HighScores : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRows = 17;

    explicit HighScores(GameState &state, QWidget *owner = nullptr, YesNoAsker asker = askYesNo,
                        ScoreLists *lists = nullptr);
    ~HighScores() override;

    // Fills the window with one game's list: for viewing when highScoresViewOnly is 1, else
    // with the admission of finalScore.
    void showScoreList(int16_t list);
    int16_t shownList() const { return m_shownList; }

    QLabel *Label3 = nullptr; // the list's title
    QLabel *Label4 = nullptr; // column headings
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QLabel *, kRows> Label1{};   // names
    std::array<QLabel *, kRows> Label2{};   // times
    std::array<QLabel *, kRows> Label7{};   // scores
    std::array<PictureBox *, 2> Picture1{}; // erase Pick Provinces: normal, highlighted
    std::array<PictureBox *, 2> Picture2{}; // erase Pick Names
    std::array<PictureBox *, 2> Picture3{}; // erase Find All
    QTimer *Timer1 = nullptr;               // list change, 6000 ms
    QTimer *Timer2 = nullptr;               // fade, 25 ms
    QTimer *Timer3 = nullptr;               // blink, 300 ms

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void erase(std::array<PictureBox *, 2> &pair, int16_t gameType, const QString &question);
    void applyFadeColor();
    void setRowColor(int row, uint32_t color);
    void showCaption();

    GameState &m_state;
    YesNoAsker m_asker;
    std::unique_ptr<ScoreLists> m_ownLists;
    ScoreLists *m_lists = nullptr;
    int16_t m_shownList = 1;
    bool m_loading = false; // a list is being read or erased
};
