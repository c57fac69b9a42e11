/*
 * Asks for the player's name once a result is admitted to a list. The constructor lays out a
 * wrapping prompt, a white entry field and an Ok button. Every route to confirm copies the field's
 * text into GameState::playerName and then accepts. Enter in the field is caught by an event
 * filter, Enter on a focused Ok is caught by keyPressEvent, and Escape is swallowed. showEvent
 * centres the dialog on its screen each time it is shown.
 */
#include "scores/form2b.h"

#include "game/game_state.h"
#include "game/window_look.h"
#include "platform/window_font.h"
#include "scores/score_store.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

Form2b::Form2b(GameState &state, QWidget *owner) : QDialog(owner), m_state(state)
{
    setObjectName(QStringLiteral("Form2b"));
    setWindowTitle(tr("Good score!"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(174, 122);
    giveBlueLook(this);

    const QFont font = designFont(QStringLiteral("MS Sans Serif"), 8.25, true);

    Label1 =
        new QLabel(tr("Congratulations! You've got a high score. Please enter your name:"), this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 8, 145, 65);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setFont(font);
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(16, 61, 145, 19);
    Text1->setFont(font);
    Text1->setFrame(false);
    // A name is stored exactly as typed, up to the lists' limit.
    Text1->setMaxLength(kMaxScoreText);
    QPalette field = Text1->palette();
    field.setColor(QPalette::Base, Qt::white);
    field.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(field);
    // The filter sees Return in the field before QLineEdit and the dialog's default-button
    // handling, so eventFilter can confirm it.
    Text1->installEventFilter(this);
    // The prompt names the field for assistive tools.
    Label1->setBuddy(Text1);

    Command1 = new QPushButton(tr("Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(60, 94, 57, 17);
    // With no default button, Return cannot click Ok through QDialog; keyPressEvent decides
    // instead.
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Form2b::confirm);

    setTabOrder(Text1, Command1);
    Text1->setFocus();
}

void Form2b::confirm()
{
    // No trimming: an empty or blank name is stored as it is.
    m_state.playerName = Text1->text();
    accept();
}

bool Form2b::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm();
            // Returning true keeps the key from the field and from the dialog, so it does not
            // confirm twice.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form2b::keyPressEvent(QKeyEvent *event)
{
    // Escape does nothing (a dialog would close); Enter on the focused Ok button confirms.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        // Return with focus anywhere but the field or Ok is swallowed and does nothing.
        if (Command1->hasFocus())
            confirm();
        return;
    }
    if (key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form2b::showEvent(QShowEvent *event)
{
    // Centred on the screen rather than on the high-score window that owns it.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The frame's size includes the title bar, so the whole window, not only its client area,
        // is centred.
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    QDialog::showEvent(event);
}
