// The browser's entry: the game's own, with the page told of every event poll (the browser test
// takes its screenshots there) and, every 100 loop passes, of the world's digest and the
// screen's checksum, the same checks the desktop keeps for its recorded runs.
#include <emscripten.h>

#include <cinttypes>
#include <cstdio>

#include "platform/events.h"
#include "shell/entry.h"
#include "shell/game.h"
#include "shell/kept_runs.h"
#include "shell/loop.h"

namespace {

// clang-format off
EM_JS(void, saucer_polled, (double poll), {
    if (Module.saucerPolled) Module.saucerPolled(poll);
});

EM_JS(void, saucer_digest, (int pass, const char* world, const char* screen), {
    if (Module.saucerDigest) Module.saucerDigest(pass, UTF8ToString(world), UTF8ToString(screen));
});
// clang-format on

int gPasses = 0;

void tellPoll() {
    saucer_polled(static_cast<double>(pollCount()));
}

void tellPass(const Game& game) {
    if (++gPasses % kCheckEvery != 0) return;
    const PassCheck check = checkPass(game);
    char world[17];
    char screen[17];
    std::snprintf(world, sizeof world, "%016" PRIx64, check.world);
    std::snprintf(screen, sizeof screen, "%016" PRIx64, check.screen);
    saucer_digest(gPasses, world, screen);
}

}  // namespace

int main(int argc, char** argv) {
    setPollObserver(tellPoll);
    setPassObserver(tellPass);
    return runProgram(argc, argv);
}
