// A 600-frame replay of the busiest saucer wave on virtual time, for counting instructions
// under callgrind without timing noise (scripts/callgrind.sh).
//
//   replay_count --record FILE SEED   plays the frames with a fixed pattern of presses from the
//                                     given seed and records them
//   replay_count --replay FILE   plays the recording back
//
// A recording must stay in play for all 600 passes: a screen that waits for a button (a lost herd,
// an abduction, a wave's end) would tie the replay to how that screen polls. Recording gives up
// with status 3 when one shows; try another seed then.
//
// Either way the frames run through the real frame loop (rules, drawing, score line, flip, pacing)
// on the generated game data, and the program prints how many passes were play frames and a
// digest of the world at the end, so a comparison can tell that the replay stayed in step.
// Only the 600 passes are counted: callgrind runs with --collect-atstart=no.
#include <valgrind/callgrind.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_scenes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/pad.h"
#include "platform/pad_event.h"
#include "platform/replay.h"
#include "rules/digest.h"
#include "rules/random.h"
#include "shell/loop.h"

namespace {

constexpr int kPasses = 600;

// The pattern of presses for a recording: the stick held a different way every 40 frames, a
// turn every 90 frames and a throw every 6 frames, each scripted just ahead of the frame.
void scriptFrameInput(int pass) {
    static constexpr uint8_t kCourse[] = {Pad::Right, Pad::Up, Pad::Left, Pad::Down, Pad::UpRight};
    const uint32_t at = gameTicks() + 1;
    if (pass % 40 == 0) {
        if (pass > 0) scriptPadEvent(at, padButtonEvent(kCourse[(pass / 40 - 1) % 5], false));
        scriptPadEvent(at, padButtonEvent(kCourse[(pass / 40) % 5], true));
    }
    if (pass % 90 == 45) {
        scriptPadEvent(at, padButtonEvent(Pad::L, true));
        scriptPadEvent(at + 5, padButtonEvent(Pad::L, false));
    }
    if (pass % 6 == 0) {
        scriptPadEvent(at, padButtonEvent(Pad::A, true));
        scriptPadEvent(at + 5, padButtonEvent(Pad::A, false));
    }
}

int usage() {
    std::fprintf(stderr, "usage: replay_count --record FILE SEED | --replay FILE\n");
    return 2;
}

// While recording, a pass that runs more than two seconds of virtual time is a waiting screen.
uint32_t gPassStart = 0;
void giveUpOnWaitingScreens() {
    if (gameTicks() - gPassStart > 2000) {
        std::fprintf(stderr, "replay_count: a screen waits for a button; try another seed\n");
        std::exit(3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool recording = argc == 4 && std::strcmp(argv[1], "--record") == 0;
    if (!recording && (argc != 3 || std::strcmp(argv[1], "--replay") != 0)) return usage();
    const std::string path = argv[2];

    static Game game;
    openBenchGame(game, SAUCER_GAME_DIR);
    useVirtualTime(true, 0);

    ReplayWriter writer;
    Replay replay;
    std::string error;
    const unsigned seed = recording ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 0;
    if (recording) {
        if (!writer.open(path, seed, error)) {
            std::fprintf(stderr, "replay_count: %s\n", error.c_str());
            return 1;
        }
        recordInto(&writer);
        setPollObserver(giveUpOnWaitingScreens);
    } else {
        if (!readReplay(path, replay, error)) {
            std::fprintf(stderr, "replay_count: %s\n", error.c_str());
            return 1;
        }
        replayFrom(&replay);
    }

    seedRandom(recording ? seed : replay.seed);
    setBusiestWave(game.world);

    int playFrames = 0;
    CALLGRIND_TOGGLE_COLLECT;
    for (int pass = 0; pass < kPasses; ++pass) {
        gPassStart = gameTicks();
        if (recording) scriptFrameInput(pass);
        if (game.world.gameState == GameState::Play) ++playFrames;

        runLoopPass(game);
    }
    CALLGRIND_TOGGLE_COLLECT;

    recordInto(nullptr);
    writer.close();
    std::printf("passes %d, play frames %d, world digest %016" PRIx64 "\n", kPasses, playFrames,
                worldDigest(game.world));
    return 0;
}
