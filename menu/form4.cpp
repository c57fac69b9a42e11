#include "menu/form4.h"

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
const QColor kHelpBlue(0x4B, 0x55, 0xBE);

struct FrameSpec {
    const char *caption;
    QRect geometry;
};
const FrameSpec kFrames[4] = {
    {QT_TRANSLATE_NOOP("Form4", "GAMES:"), {7, 66, 579, 198}},
    {QT_TRANSLATE_NOOP("Form4", "SCORING POINTS:"), {7, 274, 579, 100}},
    {QT_TRANSLATE_NOOP("Form4", "HELP:"), {7, 384, 579, 52}},
    {QT_TRANSLATE_NOOP("Form4", "OPTIONS:"), {7, 447, 579, 97}},
};

struct HelpLabel {
    int index;
    int frame; // 0 on the window, else the frame's number
    QRect geometry;
    const char *text;
};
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

} // namespace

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

Form4::Form4(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(tr("Maplore Help"));
    setWindowIcon(builtInIcon(QStringLiteral("icon.png")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(593, 570);
    fillBackground(this, kHelpBlue);

    const QFont captionFont = designFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    for (int f = 0; f < 4; ++f) {
        auto *frame = new CaptionFrame(tr(kFrames[f].caption), kHelpBlue, captionFont, this);
        frame->setObjectName(QStringLiteral("Frame%1").arg(f + 1));
        frame->setGeometry(kFrames[f].geometry);
        Frame[f] = frame;
    }

    const QFont textFont = designFont(QStringLiteral("Arial"), 9.75, true);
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

    auto *title = new QLabel(
        tr("Maplore is a fun way to memorize the locations of all the Provinces of Canada."), this);
    place(title, 0, {12, 13, 571, 59});
    title->setFont(designFont(QStringLiteral("Arial"), 12, true));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    for (const HelpLabel &label : kLabels)
        place(new QLabel(tr(label.text), Frame[label.frame - 1]), label.index, label.geometry);
    place(new BlankRunLabel(scoringHelpText(), Frame[1]), 5, {7, 21, 563, 97});
}

void Form4::keyPressEvent(QKeyEvent *event)
{
    // No key of the help window does anything; its close box closes it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
