// The program's entry: the few desktop options, then start-up and the frame loop.
#include "shell/entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/diag.h"
#include "platform/replay.h"
#include "platform/signals.h"
#include "platform/window.h"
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
        "Usage: saucer-range [--scale N] [--fullscreen | --window]\n"
        "                    [--record FILE | --replay FILE] | --help | --version\n"
        "Saucer Range: defend the herd from the flying saucers.\n"
        "Run from the game's directory (the one holding bmp/ and wav/) it keeps its scores and\n"
        "saved game there; an installed copy keeps them in $XDG_DATA_HOME/saucer-range\n"
        "(~/.local/share/saucer-range by default).\n"
        "  --scale N       show the window N times the handheld's 320 x 240 (1 to 8; the\n"
        "                  default is 3, or the largest that fits the display)\n"
        "  --fullscreen    start on the whole display (Alt+Enter or F11 switch)\n"
        "  --window        start in a window (the default)\n"
        "  --record FILE   write the run's seed and pad events to FILE\n"
        "  --replay FILE   play a recorded run back; the pad takes over when it ends\n"
        "  -h, --help      show this help\n");
}

// What the command line asks for.
struct Options {
    int exitStatus = -1;  // 0 or more: leave at once with this status
    std::string recordPath;
    std::string replayPath;
    WindowOptions window;
};

int usageError(const char* what, const char* option) {
    std::fprintf(stderr, "saucer-range: %s %s (try --help)\n", what, option);
    return 2;
}

// A whole number from 1 to 8, or 0.
int scaleFrom(const char* text) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return end != text && *end == 0 && n >= 1 && n <= 8 ? static_cast<int>(n) : 0;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc && o.exitStatus < 0; ++i) {
        const char* opt = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(opt, "--help") == 0 || std::strcmp(opt, "-h") == 0) {
            printUsage();
            o.exitStatus = 0;
        } else if (std::strcmp(opt, "--version") == 0) {
            std::printf("saucer-range %s\n", SAUCER_VERSION);
            o.exitStatus = 0;
        } else if (std::strcmp(opt, "--fullscreen") == 0) {
            o.window.fullscreen = true;
        } else if (std::strcmp(opt, "--window") == 0) {
            o.window.fullscreen = false;
        } else if (std::strcmp(opt, "--scale") == 0) {
            if (!hasValue) {
                o.exitStatus = usageError("missing the scale after", opt);
            } else if ((o.window.scale = scaleFrom(argv[++i])) == 0) {
                o.exitStatus =
                    usageError("the scale must be a whole number from 1 to 8, not", argv[i]);
            }
        } else if (std::strcmp(opt, "--record") == 0 || std::strcmp(opt, "--replay") == 0) {
            if (!hasValue) {
                o.exitStatus = usageError("missing the file after", opt);
            } else {
                (std::strcmp(opt, "--record") == 0 ? o.recordPath : o.replayPath) = argv[++i];
            }
        } else {
            o.exitStatus = usageError("unknown option", opt);
        }
    }
    if (o.exitStatus < 0 && !o.recordPath.empty() && !o.replayPath.empty())
        o.exitStatus = usageError("cannot record and replay at once:", "--record");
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
    setWindowOptions(options.window);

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
