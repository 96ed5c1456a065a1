// The browser's entry: the game's own, with the page told of every event poll (the browser test
// takes its screenshots there) and of the world's digest every 100 loop passes, the same
// digests the desktop keeps for its recorded runs.
#include <emscripten.h>

#include <cinttypes>
#include <cstdio>

#include "platform/events.h"
#include "rules/digest.h"
#include "shell/entry.h"
#include "shell/game.h"
#include "shell/loop.h"

namespace {

// clang-format off
EM_JS(void, saucer_polled, (double poll), {
    if (Module.saucerPolled) Module.saucerPolled(poll);
});

EM_JS(void, saucer_digest, (int pass, const char* hex), {
    if (Module.saucerDigest) Module.saucerDigest(pass, UTF8ToString(hex));
});
// clang-format on

constexpr int kDigestEvery = 100;
int gPasses = 0;

void tellPoll() {
    saucer_polled(static_cast<double>(pollCount()));
}

void tellPass(const Game& game) {
    if (++gPasses % kDigestEvery != 0) return;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, worldDigest(game.world));
    saucer_digest(gPasses, hex);
}

}  // namespace

int main(int argc, char** argv) {
    setPollObserver(tellPoll);
    setPassObserver(tellPass);
    return runProgram(argc, argv);
}
