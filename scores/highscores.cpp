/*
 * The high-score window. The constructor builds the title, the column headings, kRows rows of
 * name, time and score labels, and three erase buttons, each a pair of stacked pictures. It then
 * shows the list of the game just played. Timer1, every 6 s, starts a change of list; Timer2,
 * every 25 ms, drives the fade through fadeTick; Timer3, every 300 ms, blinks the new row through
 * blinkTick. The counters these share (fadeOut, fadeStep, newEntryRow, blinkPhase,
 * highScoresViewOnly) live in GameState. m_loading holds back Timer1 and Timer2 while a list is
 * loading or being erased.
 */
#include "scores/highscores.h"

#include "game/game_state.h"
#include "game/window_look.h"
#include "platform/accessible_control.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "platform/window_font.h"
#include "scores/file_score_store.h"
#include "scores/form2b.h"
#include "scores/high_score_rules.h"
#include "scores/score_lists.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <optional>

namespace
{
void setTextColor(QLabel *label, ColorRef c)
{
    // Changing one palette role on a copy leaves the label's other colours as they were.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, toQColor(c));
    label->setPalette(p);
}

void setLabelBackColor(QLabel *label, ColorRef c)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, toQColor(c));
    label->setPalette(p);
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font,
                  const QString &text = QString())
{
    auto *label = new QLabel(parent);
    // Names and times come from players, files and servers: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColor(label, kWhite);
    return label;
}

QTimer *makeTimer(QObject *parent, const QString &name, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

// Row i starts at 64 + 16 * i, so row 2 lies at y = 96.
constexpr int kRowTop = 64;
constexpr int kRowPitch = 16;
constexpr int kNameLeft = 14, kTimeLeft = 145, kScoreLeft = 232;

// The erase buttons, left to right, with their pictures.
// A map with texts of its own words the first button and the questions itself; the other
// buttons' texts do not name the items.
struct EraseButton {
    const char *name;
    int left;
    const char *picture; // %1 is the image index
    int16_t gameType;
    const char *question;
    MapWord mapQuestion;
    const char *text; // what the picture shows, for assistive tools
    std::optional<MapWord> mapText;
};
// The left edges 15, 112 and 210 place the three buttons side by side along y = kEraseTop.
const EraseButton kErase[3] = {
    {"Picture1", 15, "erase_pickprovinces_%1.gif", kPickProvinces,
     QT_TRANSLATE_NOOP("HighScores", "Clear The Pick Provinces High Score List?"),
     MapWord::ClearPickItems, QT_TRANSLATE_NOOP("HighScores", "Erase Pick Provinces"),
     MapWord::ErasePickItems},
    {"Picture2", 112, "erase_picknames_%1.jpg", kPickNames,
     QT_TRANSLATE_NOOP("HighScores", "Clear The Pick Names High Score List?"),
     MapWord::ClearPickNames, QT_TRANSLATE_NOOP("HighScores", "Erase Pick Names"), std::nullopt},
    {"Picture3", 210, "erase_findall_%1.jpg", kFindAll,
     QT_TRANSLATE_NOOP("HighScores", "Clear The Find All Provinces High Score List?"),
     MapWord::ClearFindAll, QT_TRANSLATE_NOOP("HighScores", "Erase Find All"), std::nullopt},
};
constexpr int kEraseTop = 350;
} // namespace

HighScores::HighScores(GameState &state, QWidget *owner, YesNoAsker asker, ScoreLists *lists)
    : QDialog(owner), m_state(state), m_asker(std::move(asker)), m_lists(lists)
{
    if (!m_lists) {
        // Without lists from the caller, the window owns lists made for viewing, and their
        // messages go to the player through tellPlayer.
        m_ownLists = std::make_unique<ScoreLists>(
            LeaderboardConfig{}, QString(), ScoreLists::Use::Viewing,
            [this](const QString &message) { tellPlayer(this, message); });
        m_lists = m_ownLists.get();
    }
    setObjectName(QStringLiteral("HighScores"));
    showCaption();
    setWindowIcon(builtInIcon(QStringLiteral("highscores_icon.png")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(322, 388);
    giveBlueLook(this);

    const QString sans = QStringLiteral("MS Sans Serif");
    Label3 = makeLabel(this, QStringLiteral("Label3"), {4, 2, 313, 22}, designFont(sans, 12, true),
                       tr("Highest Scores"));
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setAutoFillBackground(true);
    setTextColor(Label3, kBoardBlue);
    setLabelBackColor(Label3, kWhite);

    const QFont heading = designFont(sans, 9.75, true);
    Label4 = makeLabel(this, QStringLiteral("Label4"), {14, 40, 92, 19}, heading, tr("Name"));
    Label5 = makeLabel(this, QStringLiteral("Label5"), {145, 37, 62, 19}, heading, tr("Time"));
    Label6 = makeLabel(this, QStringLiteral("Label6"), {232, 38, 65, 19}, heading, tr("Score"));

    const QFont row = designFont(sans, 8.25, true);
    for (int i = 0; i < kRows; ++i) {
        const int top = kRowTop + kRowPitch * i;
        Label1[i] =
            makeLabel(this, QStringLiteral("Label1_%1").arg(i), {kNameLeft, top, 120, 17}, row);
        Label2[i] =
            makeLabel(this, QStringLiteral("Label2_%1").arg(i), {kTimeLeft, top, 73, 17}, row);
        Label7[i] =
            makeLabel(this, QStringLiteral("Label7_%1").arg(i), {kScoreLeft, top, 77, 17}, row);
    }

    // Indexed like kErase, so button b's pictures go into pairs[b].
    std::array<PictureBox *, 2> *pairs[3] = {&Picture1, &Picture2, &Picture3};
    for (int b = 0; b < 3; ++b) {
        const EraseButton &e = kErase[b];
        auto &pair = *pairs[b];
        // Image 1 first, so that image 0 lies on top while both are visible.
        for (int index : {1, 0}) {
            auto *box = new PictureBox(this);
            box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(e.name)).arg(index));
            box->setGeometry(e.left, kEraseTop, 94, 20);
            const QString picture = QString::fromLatin1(e.picture).arg(index);
            // Only a button with a map text takes its pictures from the map; the others use the
            // language's built-in art.
            box->loadPictureFile(e.mapText ? mapWordPicturePath(m_state.map, picture)
                                           : languagePicturePath(QStringLiteral(":/art"), picture));
            describeControl(box, QAccessible::Button,
                            e.mapText ? wordOr(m_state.map, *e.mapText, tr(e.text)) : tr(e.text));
            pair[index] = box;
            // The shown picture is the button the keys press.
            if (index == 0)
                makeKeyboardControl(box);
            // pair refers to a member array and e to the static table, so both last as long as the
            // window this connection belongs to.
            connect(box, &PictureBox::clicked, this, [this, &pair, &e] {
                erase(pair, e.gameType, wordOr(m_state.map, e.mapQuestion, tr(e.question)));
            });
        }
    }

    // The window itself holds the focus as it opens: an erase button is pressed by a key only
    // once Tab has gone to it, never by a stray Space or Return.
    setFocus();

    Timer1 = makeTimer(this, QStringLiteral("Timer1"), 6000);
    Timer2 = makeTimer(this, QStringLiteral("Timer2"), 25);
    Timer3 = makeTimer(this, QStringLiteral("Timer3"), 300);
    connect(Timer1, &QTimer::timeout, this, &HighScores::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &HighScores::Timer2_Timer);
    connect(Timer3, &QTimer::timeout, this, &HighScores::Timer3_Timer);

    // Loading: the first list, with the name dialog when the result enters it.
    m_state.newEntryRow = kNoNewRow;
    m_state.fadeOut = -1;
    // The window opens on the list just played, the only list whose new row blinks.
    m_shownList = m_state.gameType;
    showScoreList(m_shownList);
    Timer1->start();
}

HighScores::~HighScores() = default;

void HighScores::showCaption()
{
    // The list title labels keep their texts; the caption names the class.
    setWindowTitle(m_lists->isShared() ? tr("High Scores \u2013 %1").arg(m_lists->className())
                                       : tr("High Scores"));
}

void HighScores::showScoreList(int16_t list)
{
    // The change of list and the fade wait while a list loads from a slow server.
    m_loading = true;
    // The guard clears m_loading on every way out, an error included.
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    Label3->setText(listTitle(list, m_state.map));
    if (m_state.highScoresViewOnly == 1) {
        Timer3->stop();
        // The new list can be shorter than the last one, so every row is emptied first.
        for (int i = 0; i < kRows; ++i) {
            Label1[i]->clear();
            Label2[i]->clear();
            Label7[i]->clear();
        }
        const QList<ScoreEntry> entries = m_lists->readTop(list);
        m_lists->release();
        showCaption();
        for (int i = 0; i < entries.size() && i < kRows; ++i) {
            Label1[i]->setText(entries[i].name);
            Label2[i]->setText(entries[i].time);
            Label7[i]->setText(entries[i].score);
        }
        return;
    }

    // After a game. The window has just been loaded, so its rows are empty.
    if (entersScoreList(m_lists->countAtLeast(list, m_state.finalScore))) {
        Form2b nameEntry(m_state, this);
        // exec blocks until the dialog closes; the close box leaves playerName as it was, and the
        // row is still added under that name.
        nameEntry.exec();
        m_lists->add(list, m_state.playerName, m_state.timeText, m_state.finalScore);
        // Blinking starts only when a row was added.
        Timer3->start();
    }
    m_state.newEntryRow = kNoNewRow;
    const QList<ScoreEntry> entries = m_lists->readTop(list);
    m_lists->release();
    showCaption();
    for (int i = 0; i < entries.size() && i < kRows; ++i) {
        Label1[i]->setText(entries[i].name);
        Label2[i]->setText(entries[i].time);
        Label7[i]->setText(entries[i].score);
        // When more than one row is marked, the last one wins; marked rows beyond kRows are not
        // shown and leave newEntryRow at kNoNewRow.
        if (entries[i].isNew)
            m_state.newEntryRow = static_cast<int16_t>(i);
    }
}

void HighScores::Timer1_Timer()
{
    // A tick that comes during loading skips this change; the next change comes 6 s later.
    if (m_loading)
        return;
    startListChange(m_state);
    // Blinking stops during the fade, because applyFadeColor colours the rows instead.
    Timer3->stop();
    Timer2->start();
}

void HighScores::Timer2_Timer()
{
    if (m_loading)
        return;
    if (m_state.fadeOut == -1)
        Timer3->stop();
    switch (fadeTick(m_state, m_shownList)) {
    case FadeAction::ChangeList:
        // fadeTick has already moved m_shownList on and set highScoresViewOnly, so the next list
        // loads for viewing.
        showScoreList(m_shownList);
        break;
    case FadeAction::EndFade:
        Timer2->stop();
        Timer3->start();
        break;
    case FadeAction::ApplyColor:
        applyFadeColor();
        break;
    }
}

void HighScores::Timer3_Timer()
{
    switch (blinkTick(m_state, m_shownList)) {
    case BlinkAction::HideRow:
        // Text in the window's board blue vanishes against the background without moving the
        // layout.
        setRowColor(m_state.newEntryRow, kBoardBlue);
        break;
    case BlinkAction::ShowRow:
        setRowColor(m_state.newEntryRow, kWhite);
        break;
    case BlinkAction::Nothing:
        break;
    }
}

void HighScores::applyFadeColor()
{
    const ColorRef c = packColor(m_state.fadeRed, m_state.fadeGreen, m_state.fadeBlue);
    // The fade reaches every row and the headings; Label3 fades through its background, because
    // its text is board blue on white.
    for (int i = 0; i < kRows; ++i)
        setRowColor(i, c);
    setLabelBackColor(Label3, c);
    setTextColor(Label4, c);
    setTextColor(Label5, c);
    setTextColor(Label6, c);
}

void HighScores::setRowColor(int row, uint32_t color)
{
    // Skips kNoNewRow (18) and any other index outside the rows.
    if (row < 0 || row >= kRows)
        return;
    setTextColor(Label1[row], color);
    setTextColor(Label2[row], color);
    setTextColor(Label7[row], color);
}

void HighScores::erase(std::array<PictureBox *, 2> &pair, int16_t gameType, const QString &question)
{
    // Hiding pair[0] can move the focus, so it is noted here to be given back afterwards.
    const bool focused = focusWidget() == pair[0];
    pair[0]->hide();
    pair[1]->show();
    // Painted at once, so the pressed picture shows while the question or the erase blocks.
    repaint();
    if (!m_lists->mayErase()) {
        // Lists that may not be erased tell the player, and nothing is asked.
        m_lists->tell(eraseRefusedText());
    } else if (m_asker(this, question)) {
        m_loading = true;
        const auto erased = qScopeGuard([this] { m_loading = false; });
        m_lists->clearList(gameType);
        m_lists->release();
        showCaption();
    }
    pair[0]->show();
    pair[1]->hide();
    if (focused)
        pair[0]->setFocus(Qt::OtherFocusReason);
}

void HighScores::keyPressEvent(QKeyEvent *event)
{
    // Only the close box closes the window; Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        // The key is accepted so that QDialog does not reject the window on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
