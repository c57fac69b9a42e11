// Every text the windows show fits its box, measured with the real fonts (Liberation Sans, as
// the program substitutes for the windows' fonts), in English and in French. A failure names
// each clipped text with the room it needs and the room it has.
#include "game/form1.h"
#include "menu/blank_run_label.h"
#include "menu/caption_frame.h"
#include "menu/form3.h"
#include "menu/form4.h"
#include "menu/menu_fixture.h"
#include "platform/language.h"
#include "scores/form2.h"
#include "scores/form2b.h"
#include "scores/high_score_rules.h"
#include "scores/highscores.h"
#include "support/test_maps.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

namespace
{
// The height of a control not covered by a later sibling (one stacked above it) below its top.
int visibleHeight(const QWidget *control)
{
    // Starts from the full height and cuts it to the gap down to the nearest overlapping later
    // sibling whose top is below the control's. A control at y 10, 30 high, with such a sibling at
    // top 25, keeps 15.
    int height = control->height();
    const QWidget *parent = control->parentWidget();
    bool later = false;
    // Siblings before the control in the child list are skipped; the flag turns on once the
    // control itself has been passed.
    for (const QObject *o : parent->children()) {
        if (o == control) {
            later = true;
            continue;
        }
        const auto *sibling = qobject_cast<const QWidget *>(o);
        if (!later || sibling == nullptr || sibling->isHidden())
            continue;
        const QRect g = sibling->geometry();
        if (g.intersects(control->geometry()) && g.top() > control->y())
            height = std::min(height, g.top() - control->y());
    }
    return height;
}

class TextFit : public MenuFixture
{
protected:
    // Sets the language back to English, so a test that follows starts in English whichever
    // language the last loop left set.
    ~TextFit() override { setProgramLanguage(Language::English); }

    void note(const QWidget *control, const QString &text, QSize need, QSize room)
    {
        // A text fits when neither its needed width nor its needed height exceeds the room; equal
        // sizes pass.
        if (need.width() <= room.width() && need.height() <= room.height())
            return;
        // Writes one line per clipped text: the language code, the window and control object
        // names, the quoted text, then the size needed and the size available.
        clipped.append(QStringLiteral("%1 %2 \"%3\": needs %4 x %5, has %6 x %7")
                           .arg(languageCode(programLanguage()),
                                control->window()->objectName() + u'.' + control->objectName(),
                                text)
                           .arg(need.width())
                           .arg(need.height())
                           .arg(room.width())
                           .arg(room.height()));
    }

    void checkLabel(const QLabel *label, const QString &text)
    {
        const QFontMetrics metrics(label->font());
        // The room's height is only the part of the label that no later sibling covers.
        const QSize room(label->width(), visibleHeight(label));
        // A BlankRunLabel needs the width of its widest line, rounded up, and one font height for
        // each line start.
        if (const auto *runs = qobject_cast<const BlankRunLabel *>(label)) {
            const int lines = int(runs->lineStarts().size());
            note(label, text, QSize(qCeil(runs->widestLine()), lines * metrics.height()), room);
        } else if (label->wordWrap()) {
            // Measuring within the label's width in a box 10000 high lets the resulting height
            // count every wrapped line.
            const QRect used = metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                                    Qt::TextWordWrap | label->alignment(), text);
            note(label, text, used.size(), room);
        } else {
            // Any other label is a single line: the text's advance by the font height.
            note(label, text, QSize(metrics.horizontalAdvance(text), metrics.height()), room);
        }
    }

    // Every label, button and frame caption of a window as it stands.
    void checkWindow(QWidget *window)
    {
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                checkLabel(label, label->text());
        // A button needs 6 pixels beyond its text's advance and a frame caption 12, each measured
        // against the control's whole size.
        for (const QPushButton *button : window->findChildren<QPushButton *>()) {
            const QFontMetrics metrics(button->font());
            note(button, button->text(),
                 QSize(metrics.horizontalAdvance(button->text()) + 6, metrics.height()),
                 button->size());
        }
        for (const CaptionFrame *frame : window->findChildren<CaptionFrame *>()) {
            const QFontMetrics metrics(frame->font());
            note(frame, frame->caption(),
                 QSize(metrics.horizontalAdvance(frame->caption()) + 12, metrics.height()),
                 frame->size());
        }
    }

    void checkEveryWindow()
    {
        {
            // Each window lives in its own block, so it is destroyed before the next one is built.
            Form3 menu(state, services);
            checkWindow(&menu);
        }
        {
            Form4 help;
            checkWindow(&help);
        }
        // The summary is checked for a finished and an aborted game, each first with twelve right
        // answers and then with none.
        for (bool aborted : {false, true}) {
            GameState game = canadaState();
            game.gameType = kPickNames;
            game.rightCount = 12; // the singular line in French
            game.elapsedSeconds = 0.37f;
            game.timeText = QStringLiteral("00:00:37");
            game.gameAborted = aborted;
            Form2 summary(game);
            checkWindow(&summary);
            game.rightCount = 0;
            Form2 worst(game);
            checkWindow(&worst);
        }
        {
            Form2b nameEntry(state);
            checkWindow(&nameEntry);
        }
        {
            state.highScoresViewOnly = 1;
            for (int16_t list : {kPickProvinces, kFindAll, kPickNames}) {
                state.gameType = list;
                // The callback given here always answers false.
                HighScores scores(state, nullptr, [](QWidget *, const QString &) { return false; });
                checkWindow(&scores);
            }
        }
        {
            // The board's strip: every name and capital the game asks for, and the end.
            GameState game = canadaState();
            // The board's caption strip is rebuilt on its own with Form1's object names and
            // Label3's font and geometry. It is then given every province name, every capital name
            // and the closing text.
            fillCatalogue(game);
            QWidget board;
            board.setObjectName(QStringLiteral("Form1"));
            QLabel strip(&board);
            strip.setObjectName(QStringLiteral("Label3"));
            strip.setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
            strip.setGeometry(2, 5, 243, 21);
            for (int i = 0; i < canadaItems(); ++i) {
                checkLabel(&strip, game.provinceNames[i]);
                checkLabel(&strip, game.capitalNames[i]);
            }
            checkLabel(&strip, Form1::tr("Done!!"));
        }
    }

    // The windows that show a map's own texts, on that map.
    void checkMapsWords(const GameMap &map)
    {
        GameState game;
        useMap(game, map);
        {
            Form3 menu(game, services);
            checkWindow(&menu);
        }
        {
            Form4 help(nullptr, &map);
            checkWindow(&help);
        }
        game.gameType = kPickNames;
        game.timeText = QStringLiteral("00:00:37");
        // Summaries are checked with no answers right and with one fewer right than the map has
        // items.
        for (int16_t right : {int16_t(0), int16_t(map.itemCount() - 1)}) {
            game.rightCount = right;
            Form2 summary(game);
            checkWindow(&summary);
        }
        game.highScoresViewOnly = 1;
        for (int16_t list : {kPickProvinces, kFindAll, kPickNames}) {
            game.gameType = list;
            HighScores scores(game, nullptr, [](QWidget *, const QString &) { return false; });
            checkWindow(&scores);
        }
    }

    // Holds the messages from note, gathered across every window and language; each test expects
    // it to be empty at the end.
    QStringList clipped;
};

TEST_F(TextFit, EveryTextFitsItsBoxInBothLanguages)
{
    // The measurements mean something only if the windows' font resolves to Liberation Sans, so
    // the test stops here otherwise.
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(),
              QStringLiteral("Liberation Sans"));
    for (Language language : {Language::English, Language::French}) {
        setProgramLanguage(language);
        checkEveryWindow();
    }
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}
} // namespace

// A map's texts, the help written for any map and the chooser's map titles.
TEST_F(TextFit, AnotherMapsOwnTextsFitInBothLanguages)
{
    // Each map is loaded from its source folder but takes its pictures from the built program's
    // maps folder.
    for (const char *id : {"united-states", "north-america", "canada-waters"}) {
        GameMap map = sourceMap(QStringLiteral("maps/") + QLatin1String(id));
        map.pictureFolder = builtProgramFolder() + QStringLiteral("/maps/") + QLatin1String(id);
        for (Language language : {Language::English, Language::French}) {
            setProgramLanguage(language);
            checkMapsWords(map);
        }
    }
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}
