/*
 * Shows the Practice summary as a fixed-size dialog. At construction it asks practiceReport for
 * the four texts and lays them out as word-wrapped white labels above an Ok button that accepts
 * the dialog. The labels and the button stay reachable through the public lines and okButton
 * members. keyPressEvent swallows Escape, so the dialog closes only through Ok or the window's
 * close button.
 */
#include "game/practice_summary.h"

#include "game/game_state.h"
#include "game/practice_report.h"
#include "game/window_look.h"
#include "platform/picture_file.h"
#include "platform/window_font.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace
{
const QSize kWindowSize{353, 300};
// The boxes stack from y 0 to 250 within the 300-pixel window, and Ok sits below them at 260 to
// 290. Ok's x of 152 centres its 49-pixel width in the 353-pixel window.
const QRect kLineGeometry[4] = {
    {16, 0, 321, 28},   // heading
    {16, 36, 321, 24},  // practised
    {16, 68, 321, 92},  // better known
    {16, 166, 321, 84}, // missed
};
const QRect kOkGeometry{152, 260, 49, 30};
const char *const kLineNames[4] = {"headingLine", "practisedLine", "betterKnownLine", "missedLine"};
} // namespace

PracticeSummary::PracticeSummary(const GameState &state, const PracticeSession &session,
                                 QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("PracticeSummary"));
    setWindowTitle(tr("Your Practice"));
    setWindowIcon(builtInIcon(QStringLiteral("icon.png")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kWindowSize);
    giveBlueLook(this);

    const PracticeReport report = practiceReport(state, session);
    const QString texts[4] = {report.heading, report.practised, report.betterKnown,
                              report.stillToLearn};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(this);
        // Plain text shows any characters in the texts literally instead of reading them as
        // rich-text markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(texts[i]);
        label->setObjectName(QLatin1String(kLineNames[i]));
        label->setGeometry(kLineGeometry[i]);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFont(i == 0 ? designFont(QStringLiteral("MS Sans Serif"), 13.5, true)
                              : designFont(QStringLiteral("MS Sans Serif"), 12));
        makeTextWhite(label);
        lines[static_cast<size_t>(i)] = label;
    }
    // A label's accessible name is its text: the result is what a listening player hears. The
    // captions go in the descriptions.
    lines[0]->setAccessibleDescription(tr("Practice result"));
    lines[1]->setAccessibleDescription(tr("What was practised"));
    lines[2]->setAccessibleDescription(tr("Now better known"));
    lines[3]->setAccessibleDescription(tr("Missed this time"));

    okButton = new QPushButton(tr("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setAccessibleName(tr("Close the practice summary"));
    okButton->setGeometry(kOkGeometry);
    // As the default button, Ok is pressed by Enter.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void PracticeSummary::keyPressEvent(QKeyEvent *event)
{
    // As the score summary: Escape, perhaps still held from leaving the board, does nothing.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event and returning keeps it from QDialog's own handler, which would
        // reject the dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
