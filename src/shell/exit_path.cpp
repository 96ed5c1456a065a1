// The game's one way out.
#include "shell/exit_path.h"

#include <SDL/SDL.h>

#include "front/text.h"
#include "platform/diag.h"
#include "platform/events.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "rules/free_world.h"
#include "shell/game.h"
#include "shell/sheet_pictures.h"

// A signal and a window close both end up here once installExitActions has registered them. The
// current game's resources are released first, while SDL is still running; the launcher comes last
// because control must not return to the caller.
void exitToLauncher(int statusIfNoLauncher) {
    Game& game = currentGame();
    freeFont(game.font);
    game.sound.closeSound();
    freeWorld(game.world);
    freeSheetPictures(game);
    SDL_Quit();
    startLauncher(statusIfNoLauncher);
}

void leaveOnSignal(int sig) {
    diag("caught signal %d\n", sig);
    static constexpr char kBucked[] = "Yeehaw, we've been bucked o39ff\n";
    // The size less one leaves out the terminating null byte.
    diagBytes(kBucked, sizeof kBucked - 1);
    exitToLauncher();
}

namespace {
void leaveOnWindowClose() {
    exitToLauncher();
}
}  // namespace

void installExitActions() {
    setSignalAction(leaveOnSignal);
    setQuitAction(leaveOnWindowClose);
}
