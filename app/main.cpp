#include "atlas/game_map.h"
#include "class/class_window.h"
#include "game/game_state.h"
#include "menu/form3.h"
#include "menu/map_choice.h"
#include "menu/options.h"
#include "platform/error_path.h"
#include "platform/fonts.h"
#include "platform/key_gate.h"
#include "platform/keyboard_play.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/yes_no_question.h"
#include "progress/progress_message.h"
#include "progress/progress_store.h"
#include "server/leaderboard_config.h"

#include <QEvent>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{
// Runs `then` once the watched window has painted for the first time, from the event loop.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *window, std::function<void()> then)
        : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};
} // namespace

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    installFontSubstitutions();
    // Keys act only on the shown window they went down in (platform/key_gate.h).
    KeyGate keyGate;
    app.installEventFilter(&keyGate);
    // Every window played by keys alone, with the focus ring (platform/keyboard_play.h).
    KeyboardPlay keyboardPlay;
    GameState state;
    Services services = programServices();
    // What every game remembers; it goes after the menu and before the application (and the
    // SQL driver with it).
    ProgressStore progress(progressFilePath());
    // The map is read and checked once, in the player's language for its messages: the one the
    // menu's chooser remembers, only that one, else the default map, whose missing or damaged
    // map file takes the error path, naming it.
    GameMap map;
    QString mapMessage;
    runGuarded([&] {
        setProgramLanguage(decideLanguage(LocaleEnvironment::fromProcess(),
                                          readLanguageChoice(services.settings)));
        StartMap start = loadStartMap(services.settings, QStringLiteral(MAPLORE_DEFAULT_MAP));
        map = std::move(start.map);
        mapMessage = start.message;
    });
    // Every window plays on it from here on, handed down with the shared state.
    useMap(state, map);
    // maplore --class: the teacher's class view alone (the second menu entry).
    if (app.arguments().contains(QStringLiteral("--class"))) {
        runGuarded(
            [&] { openClassView(nullptr, map, programLeaderboardConfig(services.settings)); });
        return 0;
    }
    std::unique_ptr<Form3> menu;
    // The menu's load reads the options; a value that cannot be read takes the error path.
    runGuarded([&] {
        // With a class server, games are sent there too; those a server away kept waiting go
        // once the menu has been painted, so the server's driver and the progress file never
        // delay the menu.
        progress.shareWith(programLeaderboardConfig(services.settings));
        menu = std::make_unique<Form3>(state, services, &progress);
        if (progress.isSharing())
            new AfterFirstPaint(menu.get(), [&menu, &progress] {
                progress.sendWaiting(true);
                showProgressMessage(menu.get(), &progress);
            });
        // A remembered map that could not be read is told once the menu is there.
        if (!mapMessage.isEmpty())
            new AfterFirstPaint(menu.get(),
                                [&menu, mapMessage] { tellPlayer(menu.get(), mapMessage); });
        menu->show();
    });
    const int code = app.exec();
    menu.reset();
    return code;
}
