// Recorded runs kept in tests/golden: each is a seed and the pad events of a run from start-up,
// with a digest of the world and a checksum of the screen every 100 loop passes. Replaying one
// must give the same checks: a change that alters the rules or the drawing shows up here. The
// real program replays them the same way (`--verify`, scripts/arm-play.sh on ARM).
//
// A kept run also depends on the generated game data (sprite sizes and the terrain drive the
// rules), so a deliberate change of the rules or the data calls for a new recording:
// scripts/record-golden.sh records every run again.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/replay.h"
#include "shell/kept_runs.h"
#include "support/autopilot.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGoldenDir = SAUCER_GOLDEN_DIR;

uint64_t gameDataFingerprint() {
    return dataFingerprint(SAUCER_GAME_DIR);
}

// A run being recorded or replayed: loop passes one at a time, the world and the screen checked
// every 100.
class Session {
  public:
    explicit Session(Harness& h) : h_(h) {}

    bool pass() {
        if (!h_.runPasses(1)) return false;
        if (++passes_ % kCheckEvery == 0) checks_.push_back(checkPass(h_.game()));
        return true;
    }
    // Passes until pred holds, with beforePass run before each.
    bool until(const std::function<bool()>& pred, int maxPasses,
               const std::function<void()>& beforePass = {}) {
        for (int i = 0; i < maxPasses && !pred(); ++i) {
            if (beforePass) beforePass();
            if (!pass()) return false;
        }
        return pred();
    }
    int passes() const { return passes_; }
    const std::vector<PassCheck>& checks() const { return checks_; }
    Harness& h() { return h_; }

  private:
    Harness& h_;
    int passes_ = 0;
    std::vector<PassCheck> checks_;
};

bool inState(Session& s, int16_t state) {
    return s.h().world().gameState == state;
}

// Menu choices: presses in the menu that is open, each then taken by one pass.
bool choose(Session& s, std::initializer_list<uint8_t> presses) {
    s.h().menuPresses(presses);
    return s.pass();
}

bool playUntilTheGameEnds(Session& s, Autopilot::ShipPlan plan) {
    Autopilot pilot(s.h());
    pilot.setShipPlan(plan);
    return s.until(
        [&] {
            const int16_t st = s.h().world().gameState;
            return st == GameState::TopTenEntry || st == GameState::MainMenu;
        },
        200000, [&] { pilot.drive(); });
}

// The kept runs and how each was played.
struct GoldenRun {
    const char* name;
    unsigned seed;
    std::function<bool(Session&)> play;  // from the main menu on
};

const GoldenRun kRuns[] = {
    {"menus-saves-loads", 11,
     [](Session& s) {
         // The option menu: both flags flipped and back, then escape.
         if (!choose(s, {Pad::Down, Pad::Down, Pad::B})) return false;
         if (!choose(s, {Pad::B}) || !choose(s, {Pad::B})) return false;
         if (!choose(s, {Pad::Down, Pad::B}) || !choose(s, {Pad::B})) return false;
         if (!choose(s, {Pad::X}) || !inState(s, GameState::MainMenu)) return false;
         // A new herd, a little play, a pause, and CONTINUE from the herd menu.
         if (!choose(s, {Pad::B}) || !choose(s, {Pad::B})) return false;
         Autopilot pilot(s.h());
         for (int i = 0; i < 150; ++i) {
             pilot.drive();
             if (!s.pass()) return false;
         }
         s.h().tap(Pad::Select, s.h().now() + 10);
         if (!s.until([&] { return inState(s, GameState::MainMenu); }, 20)) return false;
         // The herd menu opens on CONTINUE now: SAVE THIS HERD, then CONTINUE.
         const World& w = s.h().world();
         if (!choose(s, {Pad::B}) || !choose(s, {Pad::Up, Pad::B})) return false;
         const uint32_t savedScore = w.guy.score - 1;
         const int16_t savedX = w.guy.x;
         if (!choose(s, {Pad::B})) return false;
         for (int i = 0; i < 120; ++i) {
             pilot.drive();
             if (!s.pass()) return false;
         }
         s.h().tap(Pad::Select, s.h().now() + 10);
         if (!s.until([&] { return inState(s, GameState::MainMenu); }, 20)) return false;
         // LOAD SAVED HERD puts the Guy back where he was saved, one point up; CONTINUE.
         if (!choose(s, {Pad::B}) || !choose(s, {Pad::Up, Pad::Up, Pad::B})) return false;
         if (w.guy.score != savedScore + 1 || w.guy.x != savedX) return false;
         if (!choose(s, {Pad::B})) return false;
         for (int i = 0; i < 60; ++i) {
             pilot.drive();
             if (!s.pass()) return false;
         }
         s.h().tap(Pad::Select, s.h().now() + 10);
         if (!s.until([&] { return inState(s, GameState::MainMenu); }, 20)) return false;
         // X leaves from the main menu; a press dismisses the farewell picture.
         if (!choose(s, {Pad::X})) return false;
         s.h().tap(Pad::Start, s.h().now() + 1000);
         return !s.pass() && s.h().reachedLauncher();
     }},
    {"won-game", 7,
     [](Session& s) {
         return choose(s, {Pad::B}) && choose(s, {Pad::B}) &&
                playUntilTheGameEnds(s, Autopilot::ShipPlan::Fight) &&
                s.h().world().bossHealth <= 0;
     }},
    {"abduction", 23,
     [](Session& s) {
         return choose(s, {Pad::B}) && choose(s, {Pad::B}) &&
                playUntilTheGameEnds(s, Autopilot::ShipPlan::GetCaught) &&
                s.h().world().guy.status == GuyStatus::CarriedOff;
     }},
};

fs::path replayPath(const GoldenRun& run) {
    return kGoldenDir / (std::string(run.name) + ".replay");
}
fs::path digestPath(const GoldenRun& run) {
    return kGoldenDir / (std::string(run.name) + ".digests");
}

// Records every run again into tests/golden (scripts/record-golden.sh runs this).
TEST(GoldenReplays, DISABLED_RecordAll) {
    for (const GoldenRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        HarnessOptions options;
        options.seed = run.seed;
        Harness h(options);
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(replayPath(run), run.seed, error)) << error;
        recordInto(&writer);
        Session s(h);
        const bool played = h.startUpToMenu() && run.play(s);
        recordInto(nullptr);
        ASSERT_TRUE(played) << "the run did not play out as scripted: state " << h.world().gameState
                            << ", level " << h.world().guy.level << "\n"
                            << h.errors();
        ASSERT_TRUE(
            writeKeptRun(digestPath(run), KeptRun{gameDataFingerprint(), s.passes(), s.checks()}));
        std::printf("%s: %d passes, %zu checks\n", run.name, s.passes(), s.checks().size());
    }
}

TEST(GoldenReplays, EveryKeptRunReplaysToTheSameWorld) {
    for (const GoldenRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        Replay replay;
        std::string error;
        ASSERT_TRUE(readReplay(replayPath(run), replay, error)) << error;
        KeptRun kept;
        ASSERT_TRUE(readKeptRun(digestPath(run), kept, error)) << error;
        const std::string advice =
            kept.data == gameDataFingerprint()
                ? "the game data is the one recorded with, so the rules changed. "
                : "the game data (bmp/range.elf, bmp/sprite.elf) changed since the recording, "
                  "and sprite sizes and terrain drive the rules. ";

        HarnessOptions options;
        options.seed = replay.seed;
        Harness h(options);
        replayFrom(&replay);
        Session s(h);
        ASSERT_TRUE(h.startUp()) << h.errors();
        while (s.passes() < kept.passes && s.pass()) {
            const size_t n = s.checks().size();
            if (s.passes() % kCheckEvery != 0 || n > kept.checks.size()) continue;
            ASSERT_EQ(s.checks()[n - 1].world, kept.checks[n - 1].world)
                << "the world differs from the recording at pass " << s.passes() << ": " << advice
                << "If the change is meant, record again with scripts/record-golden.sh";
            ASSERT_EQ(s.checks()[n - 1].screen, kept.checks[n - 1].screen)
                << "the screen differs from the recording at pass " << s.passes()
                << " while the world is the same: the drawing changed. If the change is meant, "
                   "record again with scripts/record-golden.sh";
        }
        EXPECT_EQ(s.passes(), kept.passes) << "the replay ended early: " << h.errors();
        EXPECT_EQ(s.checks().size(), kept.checks.size());
        replayFrom(nullptr);
    }
}

}  // namespace
