// Whole saucer waves on the headless harness: long scripted play keeps the world sound, and a
// scripted player can clear a wave with the game's own data.
#include <gtest/gtest.h>

#include <string>

#include "rules/counts.h"
#include "rules/geometry.h"
#include "support/autopilot.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

bool isOneOf(int16_t v, std::initializer_list<int16_t> legal) {
    for (int16_t l : legal) {
        if (v == l) return true;
    }
    return false;
}

// Every position in its band, every state legal: what the rules must keep true every frame.
std::string worldFault(const World& w) {
    const int16_t lastX = w.lastX();
    const Guy& g = w.guy;
    const int floor = w.range.header.floorY - 16;
    const RangeSegment& under = w.range.segmentAt(g.x);
    // Screen y grows downwards, so the legal rows run from ground, the smaller value, to floor.
    // Over a segment whose ground lies below the floor row, the two checks on y leave just one
    // legal row: ground itself.
    const int ground = under.y + w.sprites.frameHeight(under.surface) / 2;
    if (g.x < 0 || g.x > lastX) return "guy x " + std::to_string(g.x);
    if (g.y > floor && g.y != ground) return "guy below the floor at " + std::to_string(g.y);
    if (g.y < ground) return "guy above the ground at " + std::to_string(g.y);
    if (g.z < 1 || g.z > 8) return "guy lane " + std::to_string(g.z);
    for (const Cow& c : w.cows()) {
        if (c.x < 0 || c.x > lastX) return "cow x " + std::to_string(c.x);
        if (c.y < 0 || c.y > 225) return "cow y " + std::to_string(c.y);
        if (c.z < 1 || c.z > 8) return "cow lane " + std::to_string(c.z);
        if (!isOneOf(c.state, {1, 2, 3, 4})) return "cow state " + std::to_string(c.state);
    }
    for (const Saucer& s : w.activeSaucers()) {
        if (s.x < 0 || s.x > lastX) return "saucer x " + std::to_string(s.x);
        if (s.y < 0 || s.y > 224) return "saucer y " + std::to_string(s.y);
        if (!isOneOf(s.state, {0, 2, 4, 7, 9})) return "saucer state " + std::to_string(s.state);
    }
    for (const Fork& f : w.forks) {
        if (!isOneOf(f.state, {0, 8})) return "fork state " + std::to_string(f.state);
    }
    // Empty means that no check failed; otherwise the first broken rule is returned, and later
    // ones go unreported.
    return {};
}

// A fixed, varied stream of a player's inputs: drive, turn, throw, boost and scatter.
class ScriptedPlayer {
  public:
    explicit ScriptedPlayer(Harness& h) : h_(h) {}

    void act(int frame) {
        // Unsigned arithmetic wraps, so the stream repeats exactly from run to run. The roll comes
        // from the upper bits because the low bits of such a generator repeat after short cycles.
        // From 2024 the first roll is 12: frame 0 holds UpLeft (12 % 8 = 4) and also taps A.
        next_ = next_ * 1103515245u + 12345u;
        const unsigned roll = (next_ >> 16) % 100;
        const uint32_t t = h_.now();
        if (frame % 9 == 0) {
            const uint8_t dirs[] = {Pad::Up,     Pad::Down,      Pad::Left,    Pad::Right,
                                    Pad::UpLeft, Pad::DownRight, Pad::UpRight, Pad::DownLeft};
            // The old direction goes up before the new one goes down, so one direction at a time
            // is held, for nine frames.
            h_.release(held_, t);
            held_ = dirs[roll % 8];
            h_.press(held_, t);
        }
        // One roll picks at most one action, and rolls from 24 up pick none. X stays down from a
        // 21 until a 22 comes, possibly many frames later.
        if (roll < 20) h_.tap(Pad::A, t, 0);
        if (roll == 20) h_.tap(Pad::L, t, 0);
        if (roll == 21) h_.press(Pad::X, t);
        if (roll == 22) h_.release(Pad::X, t);
        if (roll == 23) h_.tap(Pad::B, t, 0);
    }

  private:
    Harness& h_;
    uint32_t next_ = 2024;
    // Frame 0 releases this before anything has been pressed.
    uint8_t held_ = Pad::Right;
};

TEST(WavePlay, LongScriptedPlayKeepsTheWorldInBounds) {
    Harness h;
    ASSERT_TRUE(startNewHerd(h)) << h.errors();
    ScriptedPlayer player(h);
    int frames = 0;
    std::string fault;
    while (frames < 3000 && h.world().gameState == GameState::Play) {
        player.act(frames);
        ASSERT_TRUE(h.runPasses(1)) << h.errors();
        ++frames;
        fault = worldFault(h.world());
        ASSERT_EQ(fault, "") << "frame " << frames;
    }
    // Leaving Play also ends the loop, so a short run would otherwise pass with few frames
    // checked.
    EXPECT_GE(frames, 200) << "the game ended too soon for the test to mean much";
}

TEST(WavePlay, AScriptedPlayerClearsTheFirstWave) {
    for (unsigned seed : {11u, 22u, 33u}) {
        HarnessOptions options;
        options.seed = seed;
        Harness h(options);
        ASSERT_TRUE(startNewHerd(h)) << h.errors();
        // Declared after the harness so that it is destroyed first: its destructor still uses the
        // harness to clear the poll watcher.
        Autopilot pilot(h);
        const bool cleared =
            h.runUntil([&] { return h.world().guy.level >= 2; }, 3000 * 55, [&] { pilot.drive(); });
        EXPECT_TRUE(cleared) << "seed " << seed << ": level " << h.world().guy.level
                             << ", saucers left " << countSaucers(h.world()) << ", throws "
                             << pilot.throws();
        // The level also rises when the last cow and last saucer go in one frame, so the level
        // alone does not prove that the herd survived.
        EXPECT_GT(countCows(h.world()), 0) << "seed " << seed;
    }
}

}  // namespace
