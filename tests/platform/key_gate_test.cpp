// The key gate on the real score summary, whose Ok takes Return: key events as the X server and
// tools deliver them to the window, with their time stamps, repeats and releases.
#include "game/game_state.h"
#include "platform/key_gate.h"
#include "scores/form2.h"
#include "support/test_maps.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace
{
struct KeyStep {
    QEvent::Type type;
    quint64 time;
    bool autoRepeat = false;
};

// Delivers one Return event to the window, as the platform delivers a key: to the top-level
// window first, which hands it to the focused control.
void sendReturn(QWindow *window, const KeyStep &step)
{
    QKeyEvent event(step.type, Qt::Key_Return, Qt::NoModifier, QString(), step.autoRepeat);
    event.setTimestamp(step.time);
    QApplication::sendEvent(window, &event);
}

struct KeyGateCase {
    const char *what;
    std::vector<KeyStep> steps;
    bool closes;
};

class KeyGateTest : public ::testing::Test
{
protected:
    void SetUp() override { qApp->installEventFilter(&gate); }
    void TearDown() override { qApp->removeEventFilter(&gate); }

    KeyGate gate;
    GameState state = canadaState();
};
} // namespace

TEST_F(KeyGateTest, ReturnOnTheSummaryActsOnlyWhenItWentDownThere)
{
    const QEvent::Type press = QEvent::KeyPress;
    const QEvent::Type release = QEvent::KeyRelease;
    const std::vector<KeyGateCase> cases = {
        {"a fresh press", {{press, 1000}}, true},
        {"the repeat of a key held from before: a release and a press with one time stamp",
         {{release, 1000}, {press, 1000}, {release, 1040}, {press, 1040}},
         false},
        {"a repeat the platform marked", {{press, 1000, true}}, false},
        {"the held key comes up, then goes down anew",
         {{release, 1000}, {press, 1000}, {release, 1020}, {press, 1300}},
         true},
        {"events sent to the window, with no time stamp", {{release, 0}, {press, 0}}, true},
    };
    for (const KeyGateCase &c : cases) {
        Form2 summary(state);
        summary.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary)) << c.what;
        QSignalSpy accepted(&summary, &QDialog::accepted);
        for (const KeyStep &step : c.steps)
            sendReturn(summary.windowHandle(), step);
        EXPECT_EQ(accepted.count(), c.closes ? 1 : 0) << c.what;
        summary.hide();
    }
}

TEST_F(KeyGateTest, KeysReachNoHiddenWindowAndAHeldKeyStaysBehindWhenItIsShownAgain)
{
    Form2 summary(state);
    QSignalSpy accepted(&summary, &QDialog::accepted);
    summary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
    QWindow *window = summary.windowHandle();
    // Return closes the summary as it goes down, and is still held when it shows again.
    sendReturn(window, {QEvent::KeyPress, 1000});
    ASSERT_EQ(accepted.count(), 1);
    ASSERT_FALSE(summary.isVisible());
    sendReturn(window, {QEvent::KeyPress, 2000});
    EXPECT_EQ(accepted.count(), 1) << "a press reached the hidden window";

    summary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
    sendReturn(window, {QEvent::KeyRelease, 3000});
    sendReturn(window, {QEvent::KeyPress, 3000});
    EXPECT_EQ(accepted.count(), 1) << "the repeat of a key held since before the window showed";
    sendReturn(window, {QEvent::KeyPress, 3500});
    EXPECT_EQ(accepted.count(), 2) << "a fresh press";
}
