// The program's entry: the few desktop options, then start-up and the frame loop.
#include "shell/entry.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/diag.h"
#include "platform/replay.h"
#include "platform/signals.h"
#include "shell/allocation_failure.h"
#include "shell/game.h"
#include "shell/loop.h"
#include "shell/startup.h"

#ifndef SAUCER_HANDHELD
#include "platform/game_dir.h"
#endif

namespace {

void printUsage() {
    std::printf(
        "Usage: saucer-range [--help | --version | --record FILE | --replay FILE]\n"
        "Saucer Range: defend the herd from the flying saucers.\n"
        "Run from the game's directory (the one holding bmp/ and wav/) it keeps its scores and\n"
        "saved game there; an installed copy keeps them in $XDG_DATA_HOME/saucer-range\n"
        "(~/.local/share/saucer-range by default).\n"
        "  --record FILE   write the run's seed and pad events to FILE\n"
        "  --replay FILE   play a recorded run back; the pad takes over when it ends\n");
}

// What the command line asks for.
struct Options {
    int exitStatus = -1;  // 0 or more: leave at once with this status
    std::string recordPath;
    std::string replayPath;
};

Options parseOptions(int argc, char** argv) {
    Options o;
    if (argc == 1) return o;
    const char* opt = argv[1];
    if (argc == 2 && std::strcmp(opt, "--help") == 0) {
        printUsage();
        o.exitStatus = 0;
    } else if (argc == 2 && std::strcmp(opt, "--version") == 0) {
        std::printf("saucer-range %s\n", SAUCER_VERSION);
        o.exitStatus = 0;
    } else if (argc == 3 && std::strcmp(opt, "--record") == 0) {
        o.recordPath = argv[2];
    } else if (argc == 3 && std::strcmp(opt, "--replay") == 0) {
        o.replayPath = argv[2];
    } else {
        std::fprintf(stderr, "saucer-range: unknown option %s (try --help)\n", opt);
        o.exitStatus = 2;
    }
    return o;
}

}  // namespace

namespace {

// Opens the recording or reads the replay the command line names; false when the run cannot go
// on (the line saying why is written).
bool prepareRecordedRun(const Options& options, StartOptions& start) {
    static ReplayWriter writer;
    static Replay replay;
    std::string error;
    if (!options.recordPath.empty()) {
        start.fixedSeed = true;
        start.seed = static_cast<unsigned>(std::time(nullptr));
        if (!writer.open(options.recordPath, start.seed, error)) {
            diag("saucer-range: %s\n", error.c_str());
            return false;
        }
        recordInto(&writer);
    } else if (!options.replayPath.empty()) {
        if (!readReplay(options.replayPath, replay, error)) {
            diag("saucer-range: %s\n", error.c_str());
            return false;
        }
        if (replay.cutAtLine != 0)
            diag(
                "saucer-range: %s:%d: the recording stops mid-line; the %zu events before it "
                "are played\n",
                options.replayPath.c_str(), replay.cutAtLine, replay.events.size());
        start.fixedSeed = true;
        start.seed = replay.seed;
        replayFrom(&replay);
    }
    return true;
}

}  // namespace

int runProgram(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    if (options.exitStatus >= 0) return options.exitStatus;

    StartOptions start;
    bool prepared = false;
    endingOnAllocationFailure([&] { prepared = prepareRecordedRun(options, start); });
    if (!prepared) return 1;

#ifndef SAUCER_HANDHELD
    // A desktop copy started away from its data first makes a game directory of the player's
    // own. The recording is opened above, where the player named it. A signal that comes while
    // the directory is made is taken at the game's first poll. The handheld's launcher starts
    // the game in its own directory, where it runs as it is.
    installSignalHandlers();
    if (!enterGameDirForThisProcess()) return 1;
#endif

    // The game lives until the exit path replaces or ends the process.
    static Game game;
    startUp(game, start);
    runLoop(game);
}
