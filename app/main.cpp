#include "game/game_state.h"
#include "platform/error_path.h"
#include "platform/fonts.h"

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    installFontSubstitutions();
    GameState state;
    // The windows arrive with the menu; until then the program starts and ends at once.
    (void)state;
    return 0;
}
