/*
 * Builds the help dialog: four captioned frames placed from a fixed table, then a title, the game
 * and option texts laid into those frames, and a scoring text. The constructor picks between the
 * built-in province texts and the texts written for any map. It takes the second set when the
 * given map has texts of its own, and the game names then come from the map through wordOr. Frames
 * are created first because the labels are parented to them, and every label is kept in Label1 at
 * its index. keyPressEvent swallows Escape.
 */
#include "menu/form4.h"

#include "atlas/game_map.h"
#include "game/window_look.h"
#include "menu/blank_run_label.h"
#include "menu/caption_frame.h"
#include "platform/language.h"
#include "platform/picture_file.h"
#include "platform/window_font.h"

#include <QKeyEvent>
#include <QLabel>

namespace
{
// Used both to fill the dialog and as each caption frame's colour, so the frames sit on the same
// blue as the window.
const QColor kHelpBlue(0x4B, 0x55, 0xBE);

struct FrameSpec {
    const char *caption;
    QRect geometry;
};
// Entry f becomes Frame[f] and is named "Frame" with f + 1; the geometries are in dialog
// coordinates.
const FrameSpec kFrames[4] = {
    {QT_TRANSLATE_NOOP("Form4", "GAMES:"), {7, 66, 579, 198}},
    {QT_TRANSLATE_NOOP("Form4", "SCORING POINTS:"), {7, 274, 579, 100}},
    {QT_TRANSLATE_NOOP("Form4", "HELP:"), {7, 384, 579, 52}},
    {QT_TRANSLATE_NOOP("Form4", "OPTIONS:"), {7, 447, 579, 97}},
};

// index is both the slot in Label1 and the suffix of the label's object name; geometry is relative
// to the frame the label is placed in.
struct HelpLabel {
    int index;
    int frame; // 0 on the window, else the frame's number
    QRect geometry;
    const char *text;
};
// The order here must match kAnyMapTexts: the constructor counts entries and uses that count as
// the position in kAnyMapTexts, so the third entry here gets the third text there. Slot 5 is
// absent because the scoring label fills it.
const HelpLabel kLabels[] = {
    {2,
     1,
     {7, 21, 559, 56},
     QT_TRANSLATE_NOOP("Form4",
                       "PICK PROVINCES: The game displays a name of a Province in the lower left "
                       "corner of the map "
                       "and you have to click on the map where the Province is. The name buttons "
                       "at the bottom of "
                       "the screen turn green if you get it right and red if you get it wrong.")},
    {3,
     1,
     {7, 78, 553, 54},
     QT_TRANSLATE_NOOP(
         "Form4",
         "PICK NAMES: The game flashes a Province on the map, and you have to click the name "
         "button "
         "of that Province at the bottom of the screen. If you get the Province right, the button "
         "turns green. If you get it wrong, it turns red.")},
    {4,
     1,
     {7, 138, 567, 57},
     QT_TRANSLATE_NOOP(
         "Form4",
         "FIND ALL: The game displays a Province name in the lower left corner of the map and you "
         "click where the Province is on the map. The game doesn't end until you've clicked all "
         "the "
         "Provinces. There is no MEGA-BONUS in this game...just points for best times.")},
    {6,
     3,
     {7, 20, 557, 23},
     QT_TRANSLATE_NOOP(
         "Form4",
         "Press F1 to display the names of the Provinces. Press F1 again to return to the game. ")},
    {7,
     4,
     {7, 19, 557, 76},
     QT_TRANSLATE_NOOP(
         "Form4",
         "You can set the game to leave 3D blocks of the Provinces to make it easier to find the "
         "remaining Provinces as you play. You can also set the name buttons to highlight colors "
         "as "
         "you play which also makes it easier to find the remaining Provinces in Pick Names. Press "
         "'-' or '+' to decrease or increase color brightness of the Provinces.")},
};

// The same places for a map with texts of its own: written for any map, the games' names and
// what the map's items are called put in from the map.
const char *const kAnyMapTexts[] = {
    QT_TRANSLATE_NOOP("Form4",
                      "%1: The game displays a name in the lower left corner of the map and you "
                      "have to click on the map where that place is. The name buttons at the "
                      "bottom of the screen turn green if you get it right and red if you get it "
                      "wrong."),
    QT_TRANSLATE_NOOP("Form4",
                      "%1: The game flashes a place on the map, and you have to click the name "
                      "button of that place at the bottom of the screen. If you get it right, the "
                      "button turns green. If you get it wrong, it turns red."),
    QT_TRANSLATE_NOOP("Form4",
                      "FIND ALL: The game displays a name in the lower left corner of the map and "
                      "you click where that place is on the map. The game doesn't end until "
                      "you've clicked them all. There is no MEGA-BONUS in this game...just points "
                      "for best times."),
    QT_TRANSLATE_NOOP("Form4", "Press F1 to display the names on the map. Press F1 again to "
                               "return to the game. "),
    QT_TRANSLATE_NOOP("Form4",
                      "You can set the game to leave 3D blocks on the map to make it easier to "
                      "find the places that remain as you play. You can also set the name buttons "
                      "to highlight colors as you play which also makes it easier to find the "
                      "names that remain in %1. Press '-' or '+' to decrease or increase color "
                      "brightness of the map."),
};

// label is a position in kAnyMapTexts, 0 to 4. Positions 0 and 1 start with a game name, so it is
// upper-cased like the built-in headings. Position 4 names Pick Names inside a sentence and keeps
// the map's case. Positions 2 and 3 have no placeholder.
QString anyMapHelpText(const GameMap &map, int label)
{
    // Translated at the call rather than stored translated, so the language in effect when the
    // dialog is built applies.
    const QString text = Form4::tr(kAnyMapTexts[label]);
    switch (label) {
    case 0:
        return text.arg(wordOr(&map, MapWord::PickItems, QString()).toUpper());
    case 1:
        return text.arg(wordOr(&map, MapWord::PickNames, QString()).toUpper());
    case 4:
        return text.arg(wordOr(&map, MapWord::PickNames, QString()));
    default:
        return text;
    }
}

} // namespace

// When the map has texts, the bonus limit is the map's own. For example, bonusSeconds 45 gives
// "under 45 seconds." A null map, or one without texts, gets the fixed province text.
QString scoringHelpText(const GameMap *map)
{
    if (map != nullptr && map->texts) {
        // Each sentence on a line of its own: a run of two blanks ends a line.
        const QString lineEnd(2, u' ');
        return Form4::tr("TIME-BONUS - You get 10 points for every second you finish the game in "
                         "under %1 seconds.")
                   .arg(map->bonusSeconds) +
               lineEnd +
               Form4::tr("DEMERIT-POINTS - You lose 100 points for every one you get wrong.") +
               lineEnd + Form4::tr("MEGA-BONUS - You get 500 points if you get them all right.");
    }
    return scoringHelpText();
}

// Only French gets its own run lengths; every other language uses the English runs of 108 and 15
// blanks.
QString scoringHelpText()
{
    // The runs of blanks start the second and third sentences on lines of their own. Each
    // language has its runs: they pad a sentence's line, so that a plain word-wrapping label
    // would break it in the same places.
    const bool french = programLanguage() == Language::French;
    return Form4::tr("TIME-BONUS - You get 10 points for every second you finish the game in "
                     "under 60 seconds.") +
           QString(french ? 34 : 108, u' ') +
           Form4::tr("DEMERIT-POINTS - You lose 100 points for every Province you get wrong.") +
           QString(french ? 23 : 15, u' ') +
           Form4::tr("MEGA-BONUS - You get 500 points if you get all the Provinces right.");
}

// map may be null, and then the built-in province texts are shown.
Form4::Form4(QWidget *owner, const GameMap *map) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(tr("Maplore Help"));
    setWindowIcon(builtInIcon(QStringLiteral("icon.png")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The fixed size holds the frame table: the lowest frame ends at 447 + 97 = 544 of the 570
    // pixels.
    resize(593, 570);
    fillBackground(this, kHelpBlue);

    // The frames must exist before the loops below, which index Frame to parent their labels.
    const QFont captionFont = designFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    for (int f = 0; f < 4; ++f) {
        auto *frame = new CaptionFrame(tr(kFrames[f].caption), kHelpBlue, captionFont, this);
        frame->setObjectName(QStringLiteral("Frame%1").arg(f + 1));
        frame->setGeometry(kFrames[f].geometry);
        Frame[f] = frame;
    }

    const QFont textFont = designFont(QStringLiteral("Arial"), 9.75, true);
    // The lambda captures textFont by reference, so it is only valid inside this constructor.
    // index must stay below 8, the size of Label1. Plain text makes any markup in a translation
    // show literally.
    auto place = [&](QLabel *label, int index, const QRect &geometry) {
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("Label1_%1").arg(index));
        label->setGeometry(geometry);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(textFont);
        makeTextWhite(label);
        Label1[index] = label;
    };

    // Another map's help names its items where the game's own map's names provinces.
    const bool anyMap = map != nullptr && map->texts;
    auto *title = new QLabel(
        anyMap
            ? tr("Maplore is a fun way to memorize the locations of %1.")
                  .arg(wordOr(map, MapWord::AllItems, QString()))
            : tr("Maplore is a fun way to memorize the locations of all the Provinces of Canada."),
        this);
    // place sets the text font and left alignment, so the title's larger font and centring have to
    // be applied after it.
    place(title, 0, {12, 13, 571, 59});
    title->setFont(designFont(QStringLiteral("Arial"), 12, true));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // at runs from 0 to 4 alongside kLabels and picks the matching text in kAnyMapTexts.
    int at = 0;
    for (const HelpLabel &label : kLabels) {
        const QString text = anyMap ? anyMapHelpText(*map, at) : tr(label.text);
        // Frame numbers in the table count from 1, so frame 1 is Frame[0], the GAMES frame.
        place(new QLabel(text, Frame[label.frame - 1]), label.index, label.geometry);
        ++at;
    }
    // Slot 5 goes in Frame[1], the SCORING POINTS frame. Its text relies on runs of blanks to end
    // lines, so it gets the BlankRunLabel rather than a plain QLabel.
    place(new BlankRunLabel(scoringHelpText(map), Frame[1]), 5, {7, 21, 563, 97});
}

// Escape is accepted and not passed on, because QDialog's own handler would reject and close the
// dialog on it. Every other key goes to QDialog as usual.
void Form4::keyPressEvent(QKeyEvent *event)
{
    // No key of the help window does anything; its close box closes it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
