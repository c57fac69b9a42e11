/*
 * Shows the score summary after each game: a fixed layout of a heading label, five text lines and
 * an Ok button. The constructor calls scoreGame and writes its finalScore into the shared
 * GameState, so the score is set as soon as the dialog is built, before it is shown or closed. The
 * five summary lines fill labels 1 to 5 in order. Escape is swallowed, so only Ok or the close box
 * end the dialog.
 */
#include "scores/form2.h"

#include "game/game_state.h"
#include "game/window_look.h"
#include "platform/picture_file.h"
#include "platform/window_font.h"
#include "scores/score_summary.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace
{
const QRect kLabelGeometry[6] = {
    {96, 0, 169, 24},   // heading
    {16, 32, 318, 24},  // time
    {16, 64, 318, 23},  // demerit
    {16, 96, 318, 23},  // time bonus
    {16, 128, 318, 23}, // mega bonus
    {16, 160, 318, 23}, // score
};
const QRect kOkGeometry{152, 192, 49, 30};
} // namespace

Form2::Form2(GameState &state, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Your Score"));
    setWindowIcon(builtInIcon(QStringLiteral("icon.png")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(353, 231);
    giveBlueLook(this);

    // Label 0 is the heading in a larger bold font; labels 1 to 5 use the plain 12-point font.
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("Label2_%1").arg(i));
        label->setGeometry(kLabelGeometry[i]);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(i == 0 ? designFont(QStringLiteral("MS Sans Serif"), 13.5, true)
                              : designFont(QStringLiteral("MS Sans Serif"), 12));
        makeTextWhite(label);
        Label2[i] = label;
    }
    Label2[0]->setText(tr("Finished!"));

    Command2 = new QPushButton(tr("Ok"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(kOkGeometry);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);

    // Callers read state.finalScore after constructing this dialog, so this has to run in the
    // constructor and not when it is shown.
    const ScoreSummary summary = scoreGame(state);
    state.finalScore = summary.finalScore;
    // summary.lines[0] to [4] go to Label2[1] to [5]; Label2[0] keeps the heading.
    for (int line = 0; line < 5; ++line)
        Label2[line + 1]->setText(summary.lines[line]);
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    // Only Ok and the close box close the summary; Escape, perhaps still held from leaving the
    // board, does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
