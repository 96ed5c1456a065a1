// The game's one way out.
#include "platform/exit_path.h"

#include <SDL/SDL.h>

#include "platform/diag.h"
#include "platform/events.h"
#include "platform/process.h"
#include "platform/signals.h"

namespace {
void (*gRelease)() = nullptr;
}  // namespace

void setExitRelease(void (*release)()) {
    gRelease = release;
}

void exitToLauncher(int statusIfNoLauncher) {
    if (gRelease) gRelease();
    SDL_Quit();
    // This call must not return, since the function is declared [[noreturn]].
    startLauncher(statusIfNoLauncher);
}

void leaveOnSignal(int sig) {
    diag("caught signal %d\n", sig);
    static constexpr char kBucked[] = "Yeehaw, we've been bucked o39ff\n";
    // sizeof counts the closing zero byte, so one is taken off to keep it out of the output.
    diagBytes(kBucked, sizeof kBucked - 1);
    exitToLauncher();
}

namespace {
// setQuitAction takes a function without parameters; exitToLauncher has one, and its default value
// does not change its type.
void leaveOnWindowClose() {
    exitToLauncher();
}
}  // namespace

void installExitActions() {
    setSignalAction(leaveOnSignal);
    setQuitAction(leaveOnWindowClose);
}
