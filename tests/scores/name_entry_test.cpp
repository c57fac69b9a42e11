/*
 * Drives the name-entry dialog through real key and mouse events and checks what it writes into
 * the game state's player name. Each case builds a fresh state and dialog and calls open first,
 * because keys sent with a null target go to whichever widget holds focus, and open asserts that
 * this is the text box. Any Enter key or the OK button stores the text unchanged and hides the
 * dialog; Escape and the close box leave the earlier name.
 */
#include "game/game_state.h"
#include "scores/form2b.h"
#include "support/test_maps.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Opens the dialog as the high-score window does and waits until it has the keyboard.
void open(Form2b &dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_EQ(QApplication::focusWidget(), dialog.findChild<QLineEdit *>(QStringLiteral("Text1")));
}
} // namespace

TEST(NameEntry, EnterConfirmsTheTextExactlyAsTyped)
{
    const struct {
        const char *typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"  Ann Lee ", Qt::Key_Return, Qt::NoModifier},
        {"", Qt::Key_Return, Qt::NoModifier},
        {"Bo", Qt::Key_Enter, Qt::KeypadModifier},
        {"Cy", Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier},
        {"Di", Qt::Key_Return, Qt::AltModifier},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        GameState s = canadaState();
        // A non-empty earlier name makes the empty case prove that an empty entry overwrites it
        // rather than being ignored.
        s.playerName = QStringLiteral("earlier");
        Form2b dialog(s);
        open(dialog);
        QTest::keyClicks(nullptr, QString::fromLatin1(c.typed));
        // The cast selects the QWidget overload, so the null target again means the focused
        // widget.
        QTest::keyClick(static_cast<QWidget *>(nullptr), c.key, c.modifiers);
        EXPECT_EQ(s.playerName, QString::fromLatin1(c.typed));
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(NameEntry, OkConfirmsEscapeDoesNothingCloseBoxKeepsTheName)
{
    GameState s = canadaState();
    s.playerName = QStringLiteral("Eve");
    {
        Form2b dialog(s);
        open(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Good score!"));
        QTest::keyClicks(nullptr, QStringLiteral("Flo"));
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        dialog.close(); // the close box
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(s.playerName, QStringLiteral("Eve"));
    }
    {
        Form2b dialog(s);
        open(dialog);
        auto *text = dialog.findChild<QLineEdit *>(QStringLiteral("Text1"));
        // The box starts empty even though the state already holds a name.
        EXPECT_TRUE(text->text().isEmpty());
        QTest::keyClicks(nullptr, QStringLiteral("Gus"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("Command1"));
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isDefault());
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(s.playerName, QStringLiteral("Gus"));
    }
}

TEST(NameEntry, TheBoxTakesFortyCharactersTypedOrPasted)
{
    GameState s = canadaState();
    Form2b dialog(s);
    open(dialog);
    // 39 letters plus "!tail" make 44 characters; the box keeps the first 40, which are the 39
    // letters and "!", and the later "more" finds it full and adds nothing.
    const QString name = QString(39, QLatin1Char('n')) + QStringLiteral("!tail");
    QApplication::clipboard()->setText(name);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("Text1")),
                     QStringLiteral("more"));
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(s.playerName, QString(39, QLatin1Char('n')) + QStringLiteral("!"));
}
