// The program's entry: the few desktop options, then start-up and the frame loop.
#include "shell/entry.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "platform/game_dir.h"
#include "platform/replay.h"
#include "shell/game.h"
#include "shell/kept_runs.h"
#include "shell/loop.h"
#include "shell/sheet_pictures.h"
#include "shell/startup.h"

namespace {

void printUsage() {
    std::printf(
        "Usage: saucer-range [--help | --version | --record FILE | --replay FILE |\n"
        "                     --verify FILE DIGESTS]\n"
        "Saucer Range: defend the herd from the flying saucers.\n"
        "Run from the game's directory (the one holding bmp/ and wav/) it keeps its scores and\n"
        "saved game there; an installed copy keeps them in $XDG_DATA_HOME/saucer-range\n"
        "(~/.local/share/saucer-range by default).\n"
        "  --record FILE   write the run's seed and pad events to FILE\n"
        "  --replay FILE   play a recorded run back; the pad takes over when it ends\n"
        "  --verify FILE DIGESTS\n"
        "                  play a recorded run back at full speed and check the world and the\n"
        "                  screen every 100 loop passes against DIGESTS (status 0 if all match)\n");
}

// What the command line asks for.
struct Options {
    int exitStatus = -1;  // 0 or more: leave at once with this status
    std::string recordPath;
    std::string replayPath;
    std::string digestsPath;  // --verify: the kept run's checks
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
    } else if (argc == 4 && std::strcmp(opt, "--verify") == 0) {
        o.replayPath = argv[2];
        o.digestsPath = argv[3];
    } else {
        std::fprintf(stderr, "saucer-range: unknown option %s (try --help)\n", opt);
        o.exitStatus = 2;
    }
    return o;
}

}  // namespace

int runProgram(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    if (options.exitStatus >= 0) return options.exitStatus;

    StartOptions start;
    static ReplayWriter writer;
    static Replay replay;
    std::string error;
    if (!options.recordPath.empty()) {
        start.fixedSeed = true;
        start.seed = static_cast<unsigned>(std::time(nullptr));
        if (!writer.open(options.recordPath, start.seed, error)) {
            std::fprintf(stderr, "saucer-range: %s\n", error.c_str());
            return 1;
        }
        recordInto(&writer);
    } else if (!options.replayPath.empty()) {
        if (!readReplay(options.replayPath, replay, error)) {
            std::fprintf(stderr, "saucer-range: %s\n", error.c_str());
            return 1;
        }
        start.fixedSeed = true;
        start.seed = replay.seed;
        replayFrom(&replay);
    }
    static KeptRun kept;
    if (!options.digestsPath.empty()) {
        if (!readKeptRun(options.digestsPath, kept)) {
            std::fprintf(stderr, "saucer-range: %s is not a kept run's digests\n",
                         options.digestsPath.c_str());
            return 1;
        }
        // Virtual time, as the run was recorded: a sleep takes no time and the run's polls and
        // waits are those of the recording, however fast the processor.
        useVirtualTime(true, 0);
    }

    // The recording is opened above, where the player named it; the game's own files are read
    // from its game directory.
    if (!enterGameDirForThisProcess()) return 1;

    // The game lives until the exit path replaces or ends the process.
    static Game game;
    startUp(game, start);
    if (!options.digestsPath.empty()) {
        if (kept.data != dataFingerprint(".")) {
            std::fprintf(stderr,
                         "verify: the game data differs from the data the run was kept on\n");
        }
        bool all = false;
        const std::string paths = describePreparedPaths(game.prepared, all);
        std::fprintf(stderr, "verify: prepared drawing: %s\n", paths.c_str());
        if (!all) {
            std::fprintf(stderr, "verify: a prepared drawing path failed its start-up check\n");
            return 1;
        }
        verifyKeptRun(game, kept);
    }
    runLoop(game);
}
