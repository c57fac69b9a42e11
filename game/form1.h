#pragma once

#include "game/board_rules.h"
#include "game/game_state.h"
#include "gfx/dib_section_region.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

class PictureBox;
class QLabel;
class QTimer;
struct Services;

// A control array element's object name: "Picture2_7".
QString elementName(const char *array, int index);

// How long the board stays on the last answer before the game's end shows, in milliseconds.
inline constexpr int kEndOfGamePause = 750;

// The board: the map on which the three games are played. Every province is its own picture box
// cut to the province's outline, so a click reaches the province it lands on and the box's index
// is the answer. The menu shows it with exec(); hiding it (end of game, Escape) or closing it
// ends that modal show.
class Form1 : public QDialog
{
    Q_OBJECT
public:
    // Constructing the window is loading it: the set-up runs, ending with resetGame. It plays on
    // the state's map (useMap), which must outlive it.
    Form1(GameState &state, Services &services, QWidget *owner = nullptr);
    ~Form1() override;

    // Starts a game of state.gameType with the current options.
    void resetGame();
    // True once the close box has unloaded the window; its owner then builds a fresh one.
    bool isUnloaded() const { return m_unloaded; }

    // Practice: the session resetGame starts (see startPracticeSession); its clock runs on from
    // the session's start time by the time source.
    void setPracticeSession(const PracticeSession &session) { m_practicePlan = session; }
    const PracticeSession &practiceSession() const { return m_practice; }
    // True while a miss's answer is shown; clicks on the map are ignored meanwhile.
    bool isRevealing() const;

    // The controls, named as in the design; objectName is the name, with "_<index>" in arrays.
    PictureBox *Picture1 = nullptr;  // the map
    PictureBox *Picture4 = nullptr;  // the names map, shown by F1
    PictureBox *Picture5 = nullptr;  // the name strip, shown by the menu in the map games
    QLabel *Label3 = nullptr;        // the asked name, on the strip
    PictureBox *Picture13 = nullptr; // the clock face
    // One element per item of the state's map.
    std::vector<PictureBox *> Picture2;       // province shapes, on the map
    std::vector<PictureBox *> Picture3;       // name buttons
    std::vector<PictureBox *> Picture6;       // capital stars, on the map
    std::array<PictureBox *, 10> Picture12{}; // the clock's digit pictures, hidden
    QTimer *Timer1 = nullptr;                 // the clock, 250 ms
    QTimer *Timer2 = nullptr;                 // the Pick Names flash, 300 ms
    // Practice: how long a miss shows the asked province raised with its name (single shot).
    QTimer *revealTimer = nullptr;
    QLabel *revealName = nullptr; // the asked name, over the raised province
    // A map with more items than name buttons fit below it: Pick Names shows these items' buttons
    // (the asked one among its neighbours), and the last answer's marked button shows beside them.
    std::vector<int> nameChoiceShown;
    PictureBox *lastAnswer = nullptr;

    // The time source's reading at the start of the game. Double precision: the monotonic clock
    // may have run for days, and a float reading of that would lose the hundredths.
    double gameStartTime = 0.0;
    // Pick Names flashing: 1 while the asked province shows white, 2 while it shows its shade.
    int16_t flashPhase = 0;
    RegionList shapeRegions;
    RegionList starRegions;

Q_SIGNALS:
    // Every judged answer, in every game: the province asked, the one answered (the clicked
    // shape, star or name button), whether it was right and the seconds since the question came.
    void answerJudged(int asked, int answered, bool right, double seconds);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The design: the window and its element-0 controls (form1_layout.cpp).
    void buildDesign();
    void showNamesMap(bool shown); // reads its picture the first time it is shown
    PictureBox *copyOfElement(const PictureBox *element, QWidget *parent, const QString &name);

    void Form_Load();
    void Form_KeyDown(int key, Qt::KeyboardModifiers shift);
    void Form_QueryUnload();
    void Form_Unload();
    void Picture2_Click(int index);
    void Picture6_Click(int index);
    void Picture2_MouseMove(int index);
    void Picture3_Click(int index);
    void Timer1_Timer();
    void Timer2_Timer();

    void connectElement(int index);
    // Which controls the keys answer on in this game, their order and the focus's start.
    void placeKeyboardFocus();
    bool choosingNames() const { return !allNameButtonsFit(itemCount(m_state)); }
    // Lays out the choice of names for the asked item and puts the focus on its first button.
    void showNameChoice();
    // Practice (form1_practice.cpp).
    void buildRevealDesign();
    void beginPracticeSession();
    void Practice_Click(int index);
    void showReveal(int province);
    void endReveal();

    void showAnswer(const AnswerOutcome &outcome);
    void judged(const AnswerOutcome &outcome, int answered);
    void showAskedName();
    void showDone();
    void setShapeColor(int index, ColorRef color);
    void recolourShapes();
    void drawClockDigits();

    const GameMap &gameMap() const { return *m_state.map; }

    GameState &m_state;
    Services &m_services;
    bool m_unloaded = false;
    PracticeSession m_practicePlan;
    PracticeSession m_practice;
    double m_practiceClockStart = 0.0; // the time source's reading when the session began
    int m_revealed = -1;

    double m_questionTime = 0.0; // the time source's reading when the current question came
};
