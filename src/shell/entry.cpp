// The program's entry: the few desktop options, then start-up and the frame loop.
#include "shell/entry.h"

#include <cstdio>
#include <cstring>

#include "shell/game.h"
#include "shell/loop.h"
#include "shell/startup.h"

namespace {

void printUsage() {
    std::printf(
        "Usage: saucer-range [--help | --version]\n"
        "Saucer Range: defend the herd from the flying saucers.\n"
        "Run it from the game's directory (the one holding bmp/ and wav/).\n");
}

}  // namespace

int runProgram(int argc, char** argv) {
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0) {
            printUsage();
            return 0;
        }
        if (std::strcmp(argv[1], "--version") == 0) {
            std::printf("saucer-range %s\n", SAUCER_VERSION);
            return 0;
        }
        std::fprintf(stderr, "saucer-range: unknown option %s (try --help)\n", argv[1]);
        return 2;
    }
    // The game lives until the exit path replaces or ends the process.
    static Game game;
    startUp(game, StartOptions{});
    runLoop(game);
}
