#pragma once

#include "class/teacher_question.h"
#include "game/practice_rules.h"
#include "mistakes/game_review.h"
#include "progress/progress_recorder.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CaptionFrame;
enum class Language;
class Form1;
class HyperlinkLabel;
class PictureBox;
class ProgressStore;
class QLabel;
class QTimer;
class ScoreLists;
struct GameMap;
struct GameState;
struct Services;

// The main menu: the first window and the last. Its game buttons run a whole game as a chain
// of modal windows it owns (the board, the score summary, the high-score window); it also opens
// the high-score lists, the help (F1) and keeps the options. Closing it ends the program.
class Form3 : public QWidget
{
    Q_OBJECT
public:
    // Loading reads the options from the settings store. progress: where the games record
    // their answers (main's store); nullptr records nothing.
    Form3(GameState &state, Services &services, ProgressStore *progress = nullptr,
          QWidget *parent = nullptr);
    ~Form3() override;

    // How the program ends when the menu unloads; the program quits its event loops, tests
    // record the call instead.
    void setProgramEnd(std::function<void()> end) { m_endProgram = std::move(end); }

    // The board window once a game has loaded it.
    Form1 *board() const { return m_board.get(); }

    // Picture buttons: index 0 the normal look, index 1 the pressed look.
    std::array<PictureBox *, 2> Picture2{};       // Pick Provinces
    std::array<PictureBox *, 2> Picture4{};       // Find All
    std::array<PictureBox *, 2> Picture3{};       // Pick Names
    std::array<PictureBox *, 2> Picture6{};       // High Scores
    std::array<PictureBox *, 2> Picture7{};       // Exit
    std::array<PictureBox *, 2> PracticeButton{}; // Practice
    std::array<PictureBox *, 2> ProgressButton{}; // Progress
    // The language switch: shows the other language's name; a click speaks it at once.
    std::array<PictureBox *, 2> languageSwitch{};
    // Tick boxes: Picture1 for Leave shapes; Picture5 0/1 Leave names, 2/3 Capitals.
    std::array<PictureBox *, 2> Picture1{};
    std::array<PictureBox *, 4> Picture5{};
    CaptionFrame *Frame1 = nullptr;
    std::array<QLabel *, 3> Label2{};
    HyperlinkLabel *webLink = nullptr;
    // Our addition in the menu's free space: the map the games are played on, a press choosing
    // the next installed map; shown only where more than one is installed.
    HyperlinkLabel *mapChooser = nullptr;
    QTimer *Timer1 = nullptr; // the exit timer, 100 ms
    int16_t exitTicks = 0;

    // Whether the login teaches, once the class server has said (asked as Progress first opens).
    std::optional<bool> teacherAnswer() const { return m_teacherQuestion.answer(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct GameButton;
    // The board every game is played on, the timed games and Practice alike: loaded when there
    // is none yet, when its close box unloaded it, or when it was loaded in another language.
    // Its answers go to the recorder.
    Form1 &boardForGame();
    // The start of every game's chain, timed or Practice: its button pressed, the progress file
    // opened (and told about), the state reset for gameType; false when the program is ending.
    bool startChain(std::array<PictureBox *, 2> &button, int gameType);
    void playGame(const GameButton &game, std::array<PictureBox *, 2> &button);
    std::unique_ptr<ScoreLists> openScoreLists(bool forGame);
    void showHighScores();
    // A Practice session: on the items given, or (none given) on those Practice's estimate
    // chooses; capitals or provinces as given, the option itself left as it is.
    void playPractice(const std::vector<int> &items, bool capitals);
    // The review of a game's mistakes, owned by `owner`; true when the player asked to practise
    // them.
    bool showMistakes(const GameReview &review, QWidget *owner);
    // The last timed game of the progress file, reviewed; nothing when the file holds none.
    std::optional<GameReview> lastGameReview() const;
    // The game about to start, as the progress store keeps it.
    void startRecording();
    void showProgress();
    bool openProgress();
    void startExit();
    void Timer1_Timer();
    void showHelp();
    void showOptionPictures();
    void switchLanguage();
    // The texts and the pictures with words, in the program's language and the map's words.
    void showLanguage();
    // Plays on the next map of the chooser's order from now on, and remembers it.
    void chooseNextMap();
    QImage mapWordPicture(const QString &name) const;

    GameState &m_state;
    Services &m_services;
    ProgressRecorder m_recorder;
    // Whether the login teaches: asked once a run, as the Progress window first opens.
    TeacherQuestion m_teacherQuestion;
    std::unique_ptr<Form1> m_board;
    Language m_boardLanguage{};          // the language m_board was loaded in
    const GameMap *m_boardMap = nullptr; // the map m_board was loaded for
    // The map the program started on (main's) and the others, read at the first choice.
    const GameMap *m_startMap = nullptr;
    std::vector<std::unique_ptr<GameMap>> m_otherMaps;
    bool m_mapsRead = false;
    std::function<void()> m_endProgram;
    QImage m_background;
    bool m_centred = false;
    bool m_ending = false;
};
