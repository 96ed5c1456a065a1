// The program's entry: the few desktop options, then start-up and the frame loop.
#include "shell/entry.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/diag.h"
#include "platform/events.h"
#include "platform/replay.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "shell/allocation_failure.h"
#include "shell/game.h"
#include "shell/kept_runs.h"
#include "shell/key_help.h"
#include "shell/loop.h"
#include "shell/sheet_pictures.h"
#include "shell/startup.h"

#ifndef SAUCER_HANDHELD
#include "platform/game_dir.h"
#endif

namespace {

void printUsage() {
    std::printf(
        "Usage: saucer-range [--scale N] [--fullscreen | --window]\n"
        "                    [--record FILE | --replay FILE | --verify FILE DIGESTS]\n"
        "                    | --help | --version\n"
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
        "  --verify FILE DIGESTS\n"
        "                  play a recorded run back at full speed and check the world and the\n"
        "                  screen every 100 loop passes against DIGESTS (status 0 if all match)\n"
        "  -h, --help      show this help\n");
    printKeyHelp();
}

// What the command line asks for.
struct Options {
    int exitStatus = -1;  // 0 or more: leave at once with this status
    std::string recordPath;
    std::string replayPath;
    WindowOptions window;
    std::string digestsPath;  // --verify: the kept run's checks
};

// A command line that cannot be used: one line, status 2.
int usageError(const std::string& what) {
    std::fprintf(stderr, "saucer-range: %s (try --help)\n", what.c_str());
    return 2;
}

// A whole number from 1 to 8, written as its one digit, or 0: no sign, no space and no leading
// zero, before or after.
int scaleFrom(std::string_view text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '8' ? text[0] - '0' : 0;
}

// Options of which at most one may be given: two ways to start the window, three runs.
constexpr std::string_view kExclusive[][3] = {
    {"--fullscreen", "--window", ""},
    {"--record", "--replay", "--verify"},
};

// Why `opt` cannot be taken after the options in `given`, or nothing: each option once, and
// none beside another of its group.
std::optional<std::string> clashOf(std::string_view opt,
                                   const std::vector<std::string_view>& given) {
    for (std::string_view earlier : given) {
        if (earlier == opt) return std::string(opt) + " is given twice";
        for (const auto& group : kExclusive) {
            const auto in = [&](std::string_view o) {
                return std::find(std::begin(group), std::end(group), o) != std::end(group);
            };
            if (in(opt) && in(earlier))
                return std::string(opt) + " cannot go with " + std::string(earlier);
        }
    }
    return std::nullopt;
}

// The options that start the game, with the values each takes.
struct OptionKind {
    std::string_view name;
    int values;
    const char* valueNames;  // for the line about a value that is missing
};

constexpr OptionKind kOptions[] = {
    {"--scale", 1, "the scale"}, {"--fullscreen", 0, ""},
    {"--window", 0, ""},         {"--record", 1, "the file"},
    {"--replay", 1, "the file"}, {"--verify", 2, "the recording and its digests"},
};

const OptionKind* optionKind(std::string_view name) {
    for (const OptionKind& k : kOptions)
        if (k.name == name) return &k;
    return nullptr;
}

// Takes the option's values into `o`, or says why they cannot be used.
std::optional<std::string> takeValues(std::string_view opt, char** values, Options& o) {
    if (opt == "--fullscreen" || opt == "--window") {
        o.window.fullscreen = opt == "--fullscreen";
    } else if (opt == "--scale") {
        if ((o.window.scale = scaleFrom(values[0])) == 0)
            return std::string("the scale must be a whole number from 1 to 8, not ") + values[0];
    } else if (opt == "--verify") {
        o.replayPath = values[0];
        o.digestsPath = values[1];
    } else {
        (opt == "--record" ? o.recordPath : o.replayPath) = values[0];
    }
    return std::nullopt;
}

// Each option at most once, none beside another of its group, and no value empty: anything
// else is refused with one line and status 2 before anything starts, wherever --help or
// --version stands; on a line that holds nothing wrong, the first of them is answered.
Options parseOptions(int argc, char** argv) {
    Options o;
    std::vector<std::string_view> given;
    std::string_view answer;
    for (int i = 1; i < argc; ++i) {
        const std::string_view opt = argv[i];
        if (opt == "--help" || opt == "-h" || opt == "--version") {
            if (answer.empty()) answer = opt;
            continue;
        }
        std::optional<std::string> refusal;
        const OptionKind* kind = optionKind(opt);
        if (kind == nullptr) {
            refusal = "unknown option " + std::string(opt);
        } else if (!(refusal = clashOf(opt, given)) && i + kind->values >= argc) {
            refusal = std::string("missing ") + kind->valueNames + " after " + std::string(opt);
        } else if (!refusal) {
            char** values = argv + i + 1;
            i += kind->values;
            if (std::any_of(values, values + kind->values, [](const char* v) { return *v == 0; }))
                refusal = "an empty value after " + std::string(opt);
            else
                refusal = takeValues(opt, values, o);
        }
        if (refusal) {
            o.exitStatus = usageError(*refusal);
            return o;
        }
        given.push_back(opt);
    }
    if (answer == "--version") {
        std::printf("saucer-range %s\n", SAUCER_VERSION);
        o.exitStatus = 0;
    } else if (!answer.empty()) {
        printUsage();
        o.exitStatus = 0;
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

// The kept run's checks that --verify names; false when they cannot be read (the line saying
// why is written).
bool prepareVerifiedRun(const Options& options, KeptRun& kept) {
    if (options.digestsPath.empty()) return true;
    std::string error;
    if (!readKeptRun(options.digestsPath, kept, error)) {
        diag("saucer-range: %s\n", error.c_str());
        return false;
    }
    // Virtual time, as the run was recorded: a sleep takes no time and the run's polls and
    // waits are those of the recording, however fast the processor.
    useVirtualTime(true, 0);
    // A recording that runs out while start-up still waits for a button ends the run too.
    watchKeptRun(kept);
    return true;
}

// After start-up under --verify: say which prepared drawing paths are in use, fail if one fell
// back, and check the run as it plays.
bool startVerifying(Game& game, const KeptRun& kept) {
    if (kept.data != dataFingerprint(".")) {
        diag("verify: the game data differs from the data the run was kept on\n");
    }
    bool all = false;
    const std::string paths = describePreparedPaths(game.pictures.prepared, all);
    diag("verify: prepared drawing: %s\n", paths.c_str());
    if (!all) {
        diag("verify: a prepared drawing path failed its start-up check\n");
        return false;
    }
    verifyKeptRun(game, kept);
    return true;
}

}  // namespace

int runProgram(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    if (options.exitStatus >= 0) return options.exitStatus;
    setWindowOptions(options.window);
    // From here a signal is taken at the game's first poll: one that comes while the recording
    // is read or the game directory is made ends the game through its way out, as later.
    installSignalHandlers();

    StartOptions start;
    bool prepared = false;
    static KeptRun kept;
    endingOnAllocationFailure([&] {
        prepared = prepareRecordedRun(options, start) && prepareVerifiedRun(options, kept);
    });
    if (!prepared) return 1;

#ifndef SAUCER_HANDHELD
    // A desktop copy started away from its data first makes a game directory of the player's
    // own. The recording is opened above, where the player named it. The handheld's launcher
    // starts the game in its own directory, where it runs as it is.
    if (!enterGameDirForThisProcess()) return 1;
#endif

    // The game lives until the exit path replaces or ends the process.
    static Game game;
    startUp(game, start);
    if (!options.digestsPath.empty() && !startVerifying(game, kept)) return 1;
    runLoop(game);
}
