#include "menu/form3.h"

#include "class/class_window.h"
#include "game/form1.h"
#include "game/game_state.h"
#include "game/practice_summary.h"
#include "menu/caption_frame.h"
#include "menu/form4.h"
#include "menu/hyperlink_label.h"
#include "menu/map_choice.h"
#include "menu/mistakes_link.h"
#include "menu/options.h"
#include "mistakes/last_game.h"
#include "mistakes/mistakes_window.h"
#include "platform/accessible_control.h"
#include "platform/error.h"
#include "platform/keyboard_play.h"
#include "platform/language.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "platform/services.h"
#include "platform/window_font.h"
#include "platform/yes_no_question.h"
#include "progress/progress_message.h"
#include "progress/progress_store.h"
#include "progress/progress_window.h"
#include "scores/file_score_store.h"
#include "scores/form2.h"
#include "scores/highscores.h"
#include "scores/score_lists.h"
#include "scores/score_summary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <optional>

struct Form3::GameButton {
    int16_t gameType;
    bool nameStrip;  // the board's name strip shown
    bool flashTimer; // the board's flash timer running
};

namespace
{
const QColor kMenuBlue(0x48, 0x7C, 0xD0);
const QColor kOptionsBlue(0x4F, 0x57, 0xBF);

struct MenuButtonDesign {
    const char *name;
    QPoint place;
    const char *picture;                             // %1 is the look (looks)
    const char *text;                                // what the picture shows, for assistive tools
    std::array<const char *, 2> looks{"up", "down"}; // %1 in picture: normal, then pressed
    QSize size = {134, 44};
    // A map with texts of its own words this button itself, with its own pictures.
    std::optional<MapWord> mapText = std::nullopt;
};
const MenuButtonDesign kPickProvincesButton{
    "Picture2",     {53, 123}, "pickprovinces_%1.gif", QT_TRANSLATE_NOOP("Form3", "Pick Provinces"),
    {"up", "down"}, {134, 44}, MapWord::PickItems};
const MenuButtonDesign kFindAllButton{
    "Picture4", {241, 123}, "findall_%1.gif", QT_TRANSLATE_NOOP("Form3", "Find All")};
const MenuButtonDesign kPickNamesButton{
    "Picture3",     {425, 123}, "picknames_%1.gif", QT_TRANSLATE_NOOP("Form3", "Pick Names"),
    {"up", "down"}, {134, 44},  MapWord::PickNames};
const MenuButtonDesign kHighScoresButton{
    "Picture6", {56, 345}, "highscores_%1.gif", QT_TRANSLATE_NOOP("Form3", "High Scores")};
const MenuButtonDesign kExitButton{
    "Picture7", {56, 400}, "exit_%1.gif", QT_TRANSLATE_NOOP("Form3", "Exit")};
const MenuButtonDesign kPracticeButton{"PracticeButton",
                                       {241, 345},
                                       "practice_%1.gif",
                                       QT_TRANSLATE_NOOP("Form3", "Practice"),
                                       {"0", "1"}};
const MenuButtonDesign kProgressButton{"ProgressButton",
                                       {425, 345},
                                       "progress_%1.gif",
                                       QT_TRANSLATE_NOOP("Form3", "Progress"),
                                       {"0", "1"}};
// The switch names the other language in its own words: the picture's text is no translation.
const MenuButtonDesign kLanguageSwitch{"languageSwitch",  {241, 400},
                                       "language_%1.gif", QT_TRANSLATE_NOOP("Form3", "Français"),
                                       {"up", "down"},    {134, 28}};

// A built-in picture in the program's language at the window's pixel ratio.
QImage menuPicture(const QString &name, qreal ratio)
{
    return loadBuiltInPicture(name, ratio);
}

QString buttonPictureName(const MenuButtonDesign &design, int look)
{
    return QString::fromLatin1(design.picture).arg(QLatin1String(design.looks[look]));
}

const QRect kFrameGeometry{91, 178, 434, 138};
const QPoint kTickPlaces[3] = {{15, 27}, {15, 65}, {15, 102}};
const QRect kOptionLabelGeometry[3] = {{49, 26, 371, 25}, {47, 64, 365, 25}, {44, 102, 365, 25}};
const char *const kOptionTexts[3] = {
    QT_TRANSLATE_NOOP("Form3", "Leave 3D Province shapes on the map as you play"),
    QT_TRANSLATE_NOOP("Form3", "Leave name buttons highlighed as you play"),
    QT_TRANSLATE_NOOP("Form3", "Play Capital Cities")};
const QRect kWebLinkGeometry{307, 434, 275, 21};
// Right of the language switch, under Progress, above the link and ending with it: two lines
// at most.
const QRect kMapChooserGeometry{380, 394, 202, 36};

PictureBox *makePicture(QWidget *parent, const QString &name, const QRect &geometry,
                        const QImage &picture, bool border)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setBorder(border);
    box->setPicture(picture);
    return box;
}

void showPair(std::array<PictureBox *, 2> &pair, int shown)
{
    showInPlaceOf(pair[shown], pair[1 - shown]);
}

// A chain plays capitals only where asked for and its map has them; the player's option comes
// back after it, kept for the maps that do.
class CapitalsForChain
{
public:
    CapitalsForChain(GameState &state, bool asked)
        : m_option(state.optPlayCapitals), m_kept(state.optPlayCapitals)
    {
        m_option = playsCapitals(*state.map, asked);
    }
    ~CapitalsForChain() { m_option = m_kept; }
    CapitalsForChain(const CapitalsForChain &) = delete;
    CapitalsForChain &operator=(const CapitalsForChain &) = delete;

private:
    bool &m_option;
    bool m_kept;
};
} // namespace

Form3::Form3(GameState &state, Services &services, ProgressStore *progress, QWidget *parent)
    : QWidget(parent), m_state(state), m_services(services), m_recorder(progress),
      m_endProgram([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("Form3"));
    setWindowIcon(builtInIcon(QStringLiteral("icon.png")));
    resize(609, 472);

    auto button = [this](const MenuButtonDesign &design, std::array<PictureBox *, 2> &pair) {
        for (int i = 0; i < 2; ++i)
            pair[i] =
                makePicture(this, QStringLiteral("%1_%2").arg(QLatin1String(design.name)).arg(i),
                            QRect(design.place, design.size), QImage(), true);
        pair[1]->hide();
    };
    button(kPickProvincesButton, Picture2);
    button(kFindAllButton, Picture4);
    button(kPickNamesButton, Picture3);
    button(kHighScoresButton, Picture6);
    button(kExitButton, Picture7);
    button(kLanguageSwitch, languageSwitch);
    button(kPracticeButton, PracticeButton);
    button(kProgressButton, ProgressButton);

    static const GameButton pickProvinces{kPickProvinces, true, false};
    static const GameButton findAll{kFindAll, true, false};
    static const GameButton pickNames{kPickNames, false, true};
    for (PictureBox *box : Picture2)
        connect(box, &PictureBox::clicked, this, [this] { playGame(pickProvinces, Picture2); });
    for (PictureBox *box : Picture4)
        connect(box, &PictureBox::clicked, this, [this] { playGame(findAll, Picture4); });
    for (PictureBox *box : Picture3)
        connect(box, &PictureBox::clicked, this, [this] { playGame(pickNames, Picture3); });
    for (PictureBox *box : Picture6)
        connect(box, &PictureBox::clicked, this, &Form3::showHighScores);
    for (PictureBox *box : Picture7)
        connect(box, &PictureBox::clicked, this, &Form3::startExit);
    for (PictureBox *box : languageSwitch)
        connect(box, &PictureBox::clicked, this, &Form3::switchLanguage);
    for (PictureBox *box : PracticeButton)
        connect(box, &PictureBox::clicked, this,
                [this] { playPractice({}, m_state.optPlayCapitals); });
    for (PictureBox *box : ProgressButton)
        connect(box, &PictureBox::clicked, this, &Form3::showProgress);

    const QFont menuFont = designFont(QStringLiteral("MS Sans Serif"), 12);
    Frame1 = new CaptionFrame(QString(), kOptionsBlue, menuFont, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(kFrameGeometry);

    const QImage tickEmpty = menuPicture(QStringLiteral("tick_empty.gif"), devicePixelRatioF());
    const QImage tickCross = menuPicture(QStringLiteral("tick_cross.gif"), devicePixelRatioF());
    // Each tick box is a pair of pictures, one shown: the empty box unticked, the cross ticked.
    for (int i = 0; i < 2; ++i) {
        Picture1[i] = makePicture(Frame1, QStringLiteral("Picture1_%1").arg(i),
                                  QRect(kTickPlaces[0], QSize(20, 20)),
                                  i == 0 ? tickEmpty : tickCross, false);
    }
    for (int i = 0; i < 4; ++i) {
        Picture5[i] = makePicture(Frame1, QStringLiteral("Picture5_%1").arg(i),
                                  QRect(kTickPlaces[1 + i / 2], QSize(20, 20)),
                                  i % 2 == 0 ? tickEmpty : tickCross, false);
    }
    for (PictureBox *box : Picture1)
        connect(box, &PictureBox::clicked, this, [this] {
            toggleLeaveShapes(m_state, m_services.settings);
            showOptionPictures();
        });
    for (int i = 0; i < 4; ++i)
        connect(Picture5[i], &PictureBox::clicked, this, [this, i] {
            toggleNameOption(m_state, m_services.settings, i);
            showOptionPictures();
        });

    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(Frame1);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("Label2_%1").arg(i));
        label->setGeometry(kOptionLabelGeometry[i]);
        label->setFont(menuFont);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
        Label2[i] = label;
    }

    webLink = new HyperlinkLabel(QStringLiteral(MAPLORE_HOME_PAGE), this);
    webLink->setObjectName(QStringLiteral("webLink"));
    webLink->setGeometry(kWebLinkGeometry);
    webLink->setFont(menuFont);
    QPalette linkBack = webLink->palette();
    linkBack.setColor(QPalette::Window, kOptionsBlue);
    webLink->setPalette(linkBack);

    m_startMap = m_state.map;
    mapChooser = new HyperlinkLabel(QString(), this);
    mapChooser->setObjectName(QStringLiteral("mapChooser"));
    mapChooser->setGeometry(kMapChooserGeometry);
    mapChooser->setFont(designFont(QStringLiteral("MS Sans Serif"), 10));
    mapChooser->setWordWrap(true);
    mapChooser->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // On the menu's own picture, no band of colour of its own.
    mapChooser->setAutoFillBackground(false);
    mapChooser->setOpener([this](const QUrl &) { chooseNextMap(); });
    // Folders are counted, not read: the other maps are read at the first choice.
    mapChooser->setVisible(mapFolderNames().size() > 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Form3::Timer1_Timer);

    // The keys reach every control in reading order: the games, the options, the other
    // buttons, the link.
    QWidget *previous = nullptr;
    auto inOrder = [&previous](QWidget *control) {
        makeKeyboardControl(control);
        if (previous != nullptr)
            setTabOrder(previous, control);
        previous = control;
    };
    for (auto *pair : {&Picture2, &Picture4, &Picture3, &Picture1})
        for (PictureBox *box : *pair)
            inOrder(box);
    for (PictureBox *box : Picture5)
        inOrder(box);
    for (auto *pair : {&Picture6, &PracticeButton, &ProgressButton, &Picture7, &languageSwitch})
        for (PictureBox *box : *pair)
            inOrder(box);
    inOrder(mapChooser);
    inOrder(webLink);

    // The menu sees every key before its controls, for F1.
    qApp->installEventFilter(this);

    readOptions(m_state, m_services.settings);
    showOptionPictures();
    showLanguage();
}

void Form3::showLanguage()
{
    setWindowTitle(tr("Maplore:   Press F1 for help"));
    Frame1->setCaption(tr("Options"));
    const GameMap *map = m_state.map;
    for (int i = 0; i < 3; ++i)
        Label2[i]->setText(i == 0 ? wordOr(map, MapWord::LeaveShapes, tr(kOptionTexts[i]))
                                  : tr(kOptionTexts[i]));
    m_background = mapWordPicture(QStringLiteral("menu.jpg"));
    const std::pair<const MenuButtonDesign *, std::array<PictureBox *, 2> *> buttons[] = {
        {&kPickProvincesButton, &Picture2},  {&kFindAllButton, &Picture4},
        {&kPickNamesButton, &Picture3},      {&kHighScoresButton, &Picture6},
        {&kExitButton, &Picture7},           {&kLanguageSwitch, &languageSwitch},
        {&kPracticeButton, &PracticeButton}, {&kProgressButton, &ProgressButton}};
    for (const auto &[design, pair] : buttons)
        for (int look = 0; look < 2; ++look) {
            const QString picture = buttonPictureName(*design, look);
            (*pair)[look]->setPicture(design->mapText ? mapWordPicture(picture)
                                                      : menuPicture(picture, devicePixelRatioF()));
            describeControl((*pair)[look], QAccessible::Button,
                            design->mapText ? wordOr(map, *design->mapText, tr(design->text))
                                            : tr(design->text));
        }
    // Each tick box is a pair of pictures, one shown: the empty box unticked, the cross ticked.
    for (int i = 0; i < 2; ++i)
        describeTickBox(Picture1[i], Label2[0]->text(), i == 1);
    for (int i = 0; i < 4; ++i)
        describeTickBox(Picture5[i], tr(kOptionTexts[1 + i / 2]), i % 2 == 1);
    const QString chooserText = tr("Map: %1").arg(map->title.shown());
    mapChooser->setText(chooserText);
    describeControl(mapChooser, QAccessible::Button, chooserText);
    update();
}

QImage Form3::mapWordPicture(const QString &name) const
{
    return m_state.map->texts
               ? loadPicture(mapWordPicturePath(m_state.map, name), devicePixelRatioF())
               : menuPicture(name, devicePixelRatioF());
}

void Form3::chooseNextMap()
{
    // The other maps are read at the first choice; one that cannot be read is left out.
    if (!m_mapsRead) {
        m_mapsRead = true;
        for (GameMap &other : installedMapsBut(m_startMap->id))
            m_otherMaps.push_back(std::make_unique<GameMap>(std::move(other)));
    }
    std::vector<const GameMap *> maps{m_startMap};
    QStringList ids{m_startMap->id};
    for (const std::unique_ptr<GameMap> &other : m_otherMaps) {
        maps.push_back(other.get());
        ids.append(other->id);
    }
    const QStringList order = chooserOrder(ids, QStringLiteral(MAPLORE_DEFAULT_MAP));
    const QString next = order[(order.indexOf(m_state.map->id) + 1) % order.size()];
    const GameMap *chosen = maps[static_cast<std::size_t>(ids.indexOf(next))];
    if (chosen == m_state.map) {
        // Only this map could be read after all.
        mapChooser->hide();
        return;
    }
    const GameMap *played = m_state.map;
    try {
        checkMapPictures(*chosen);
        useMap(m_state, *chosen);
        showLanguage();
        showOptionPictures();
    } catch (const MapError &error) {
        // A damaged install of one map never ends the program: the menu stays on its map, and
        // the map is offered no more this run, so that the next press reaches the one after it.
        useMap(m_state, *played);
        showLanguage();
        showOptionPictures();
        const QString title = chosen->title.shown();
        std::erase_if(m_otherMaps, [chosen](const std::unique_ptr<GameMap> &map) {
            return map.get() == chosen;
        });
        mapChooser->setVisible(!m_otherMaps.empty());
        tellPlayer(this, tr("The map %1 cannot be played, so the game stays on %2.\n\n%3")
                             .arg(title, played->title.shown(), error.description));
        return;
    }
    storeMapChoice(m_services.settings, chosen->id);
}

void Form3::switchLanguage()
{
    const Language next =
        programLanguage() == Language::French ? Language::English : Language::French;
    storeLanguageChoice(m_services.settings, next);
    setProgramLanguage(next);
}

void Form3::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        showLanguage();
    QWidget::changeEvent(event);
}

Form3::~Form3()
{
    qApp->removeEventFilter(this);
}

void Form3::showOptionPictures()
{
    showPair(Picture1, m_state.optLeaveShapes ? 1 : 0);
    showInPlaceOf(Picture5[m_state.optLeaveNames ? 1 : 0], Picture5[m_state.optLeaveNames ? 0 : 1]);
    // A map without capitals offers none: its box and label go, and with them the keys' and
    // screen readers' way to it; the option stays as the player left it for the other maps.
    const bool offered = m_state.map->hasCapitals;
    if (offered) {
        showInPlaceOf(Picture5[m_state.optPlayCapitals ? 3 : 2],
                      Picture5[m_state.optPlayCapitals ? 2 : 3]);
    } else {
        Picture5[2]->hide();
        Picture5[3]->hide();
    }
    Label2[2]->setVisible(offered);
}

std::unique_ptr<ScoreLists> Form3::openScoreLists(bool forGame)
{
    return std::make_unique<ScoreLists>(
        programLeaderboardConfig(m_services.settings), QString(),
        forGame ? ScoreLists::Use::Game : ScoreLists::Use::Viewing,
        [this](const QString &message) { tellPlayer(this, message); }, ScoreLists::Opener(),
        scoreListsOf(*m_state.map));
}

Form1 &Form3::boardForGame()
{
    // A board unloaded by its close box, or loaded in another language, is loaded afresh: its
    // names, names map, strip and buttons are then wholly in the language the game is played in.
    if (!m_board || m_board->isUnloaded() || m_boardLanguage != programLanguage() ||
        m_boardMap != m_state.map) {
        m_board.reset();
        m_board = std::make_unique<Form1>(m_state, m_services, this);
        m_boardLanguage = programLanguage();
        m_boardMap = m_state.map;
        connect(m_board.get(), &Form1::answerJudged, this,
                [this](int asked, int answered, bool right, double seconds) {
                    m_recorder.answer(asked, answered, right, seconds);
                });
    }
    return *m_board;
}

void Form3::playGame(const GameButton &game, std::array<PictureBox *, 2> &button)
{
    // One set of lists for the whole chain: once the class's server fails, the rest of this
    // game stays on the local file and the player hears of it once.
    const std::unique_ptr<ScoreLists> lists = openScoreLists(true);
    // Marks first, so that the list after this game marks only its own entry, even when the
    // game is left early.
    lists->clearMarks(game.gameType);
    lists->release();
    const CapitalsForChain capitals(m_state, m_state.optPlayCapitals);
    if (!startChain(button, game.gameType))
        return;
    Form1 &board = boardForGame();
    board.Picture5->setVisible(game.nameStrip);
    if (game.flashTimer)
        board.Timer2->start();
    else
        board.Timer2->stop();
    // The game's answers, kept for the review of its mistakes.
    PlayedGame played{game.gameType, m_state.optPlayCapitals, false, {}};
    const QMetaObject::Connection answers =
        connect(&board, &Form1::answerJudged, this,
                [&played](int asked, int clicked, bool right, double seconds) {
                    played.answers.push_back({asked, clicked, right, seconds});
                });
    board.resetGame();
    startRecording();
    board.exec();
    disconnect(answers);
    // The game's end is recorded with the score the summary is about to show.
    m_recorder.endGame(scoreGame(m_state).finalScore, !m_state.gameAborted);
    if (m_ending)
        return;
    played.abandoned = m_state.gameAborted;
    const GameReview review = reviewGame(*m_state.map, played);
    bool practise = false;

    {
        Form2 summary(m_state, this);
        // Our addition to the summary, only after a game with misses.
        if (review.hasMisses())
            addMistakesLink(&summary,
                            [&] { practise = showMistakes(review, &summary) || practise; });
        summary.exec();
    }
    if (m_ending)
        return;
    showProgressMessage(this, m_recorder.store());
    if (!m_state.gameAborted) {
        HighScores highScores(m_state, this, askYesNo, lists.get());
        highScores.exec();
        if (m_ending)
            return;
    }

    showPair(button, 0);
    repaint();
    // Asked for in the review: once the chain has ended.
    if (practise)
        playPractice(review.practiceItems(), review.capitals);
}

bool Form3::showMistakes(const GameReview &review, QWidget *owner)
{
    // The game's colours; before any board has drawn them, one plain shade.
    std::vector<QColor> shades(static_cast<std::size_t>(itemCount(m_state)));
    for (int i = 0; i < itemCount(m_state); ++i) {
        const ColorRef c = m_state.shadeColors[static_cast<size_t>(i)];
        shades[static_cast<size_t>(i)] = c == 0 ? QColor(200, 190, 150) : toQColor(c);
    }
    MistakesWindow mistakes(review, shades, owner);
    mistakes.exec();
    return mistakes.practiseAsked();
}

std::optional<GameReview> Form3::lastGameReview() const
{
    ProgressStore *store = m_recorder.store();
    if (store == nullptr)
        return std::nullopt;
    const GameMap &gameMap = *m_state.map;
    const std::optional<ProgressGame> last = lastTimedGame(store->readGames(gameMap.id));
    if (!last)
        return std::nullopt;
    return reviewGame(gameMap, playedGame(*last, store->readAnswers(gameMap.id, last->capitals)));
}

bool Form3::startChain(std::array<PictureBox *, 2> &button, int gameType)
{
    showPair(button, 1);
    repaint();
    // A progress file that cannot be used is told before the clock starts.
    openProgress();
    if (m_ending)
        return false;
    m_state.gameAborted = false;
    m_state.highScoresViewOnly = 0;
    m_state.gameType = static_cast<int16_t>(gameType);
    return true;
}

void Form3::playPractice(const std::vector<int> &items, bool capitals)
{
    if (!startChain(PracticeButton, kPractice))
        return;

    // The session plays the kind asked for; the option is the player's and comes back after.
    const CapitalsForChain played(m_state, capitals);
    const GameMap &gameMap = *m_state.map;
    const MemoryModel memory = memoryModel(
        m_recorder.practiceHistory(gameMap.id, m_state.optPlayCapitals), gameMap.itemCount());
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    Form1 &board = boardForGame();
    board.Picture5->setVisible(true);
    board.Timer2->stop();
    board.setPracticeSession(
        startPracticeSession(memory, items.empty() ? sessionItems(memory, now) : items, now));
    board.resetGame();
    startRecording();
    board.exec();
    m_recorder.endGame(0, !m_state.gameAborted); // Practice has no score
    if (m_ending)
        return;

    {
        PracticeSummary summary(m_state, board.practiceSession(), this);
        summary.exec();
    }
    if (m_ending)
        return;
    showProgressMessage(this, m_recorder.store());
    showPair(PracticeButton, 0);
    repaint();
}

void Form3::startRecording()
{
    m_recorder.startGame({m_state.map->id, m_state.gameType, m_state.optPlayCapitals,
                          m_state.optLeaveShapes, m_state.optLeaveNames,
                          QDateTime::currentDateTimeUtc()});
}

void Form3::showHighScores()
{
    showPair(Picture6, 1);
    repaint();
    // Only the three timed games have lists; after Practice the lists open at the first.
    if (m_state.gameType == kNoGame || m_state.gameType == kPractice)
        m_state.gameType = kPickProvinces;
    m_state.highScoresViewOnly = 1;
    {
        const std::unique_ptr<ScoreLists> lists = openScoreLists(false);
        HighScores highScores(m_state, this, askYesNo, lists.get());
        highScores.exec();
    }
    if (m_ending)
        return;
    showPair(Picture6, 0);
    repaint();
}

// Opens the progress file and tells, once, why it cannot be used; true when it records.
bool Form3::openProgress()
{
    ProgressStore *store = m_recorder.store();
    const bool recording = store != nullptr && store->open();
    showProgressMessage(this, store);
    return recording;
}

void Form3::showProgress()
{
    showPair(ProgressButton, 1);
    repaint();
    openProgress();
    if (m_ending)
        return;
    std::optional<GameReview> practise;
    {
        ProgressWindow progress(*m_state.map, m_recorder.store(), this, askYesNo);
        // A teacher's login gets the way to the class view once the server has said so; the
        // window does not wait for it.
        const LeaderboardConfig config = programLeaderboardConfig(m_services.settings);
        const GameMap *map = m_state.map;
        m_teacherQuestion.ask(config, &progress, [&progress, config, map](bool teaches) {
            if (teaches)
                progress.offerClassView([config, map](QWidget *owner) {
                    openClassView(owner, *map, config, tellPlayer, true);
                });
        });
        connect(&progress, &ProgressWindow::lastGameAsked, this, [&] {
            const std::optional<GameReview> review = lastGameReview();
            if (review && showMistakes(*review, &progress)) {
                practise = review;
                progress.accept();
            }
        });
        progress.exec();
    }
    if (m_ending)
        return;
    showPair(ProgressButton, 0);
    repaint();
    if (practise)
        playPractice(practise->practiceItems(), practise->capitals);
}

void Form3::startExit()
{
    showPair(Picture7, 1);
    exitTicks = 0;
    Timer1->start();
}

void Form3::Timer1_Timer()
{
    exitTicks = static_cast<int16_t>(exitTicks + 1);
    if (exitTicks == 2)
        close();
}

void Form3::showHelp()
{
    Form4 help(this, m_state.map);
    help.exec();
}

void Form3::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kMenuBlue);
    if (!m_background.isNull()) {
        // A 2x background on a 1.25x or 1.5x screen is scaled down smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPoint(0, 0), m_background);
    }
}

void Form3::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void Form3::closeEvent(QCloseEvent *event)
{
    // Unloading the menu ends the program at once: no step of a running chain goes on.
    event->accept();
    if (m_ending)
        return;
    m_ending = true;
    Timer1->stop();
    m_endProgram();
}

bool Form3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this &&
        QApplication::activeModalWidget() == nullptr) {
        showHelp();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
