// What the game saves, it loads back unchanged: at every loop pass of the kept runs and of
// scripted games through every state, the world is saved, loaded into another game and saved
// again, and the two files must be the same bytes but for the point that loading scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/replay.h"
#include "rules/savegame.h"
#include "rules/setup.h"
#include "support/autopilot.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGoldenDir = fs::path(__FILE__).parent_path().parent_path() / "golden";

std::vector<uint8_t> withScoreUpByOne(std::vector<uint8_t> bytes) {
    constexpr size_t kScoreAt = 12;
    uint32_t score = 0;
    for (size_t b = 0; b < 4; ++b)
        score |= static_cast<uint32_t>(bytes.at(kScoreAt + b)) << (8 * b);
    ++score;
    for (size_t b = 0; b < 4; ++b)
        bytes[kScoreAt + b] = static_cast<uint8_t>(score >> (8 * b));
    return bytes;
}

// Saves the running game, loads the file into a second world on the same data, as LOAD SAVED
// HERD does (one point up), and saves that.
class RoundTrip {
  public:
    // The second world takes the data of the next game checked.
    void newGame() { source_ = nullptr; }
    void check(const World& w, const std::string& where) {
        states_.insert(w.gameState);
        ++checks_;
        if (failed_) return;
        if (source_ != &w) {
            source_ = &w;
            other_.range = w.range;
            other_.sprites = w.sprites;
        }
        if (other_.herdSize != w.herdSize) {
            other_.herdSize = w.herdSize;
            other_.herd.reset(new Cow[static_cast<size_t>(std::max<int16_t>(w.herdSize, 0)) + 1]());
        }
        const std::vector<uint8_t> saved = encodeSaveGame(w);
        restoreSaveGame(other_, saved);
        ++other_.guy.score;
        const std::vector<uint8_t> again = encodeSaveGame(other_);
        const std::vector<uint8_t> expected = withScoreUpByOne(saved);
        if (again == expected) return;
        size_t at = 0;
        while (at < again.size() && at < expected.size() && again[at] == expected[at])
            ++at;
        failed_ = true;
        ADD_FAILURE() << where << ": the file saved again differs at byte " << at << " (state "
                      << w.gameState << ", level " << w.guy.level << ")";
    }
    const std::set<int16_t>& states() const { return states_; }
    int checks() const { return checks_; }

  private:
    const World* source_ = nullptr;  // the game whose data the second world holds
    World other_;
    std::set<int16_t> states_;
    int checks_ = 0;
    bool failed_ = false;
};

int keptPasses(const fs::path& digests) {
    std::ifstream in(digests);
    std::string word;
    uint64_t data = 0;
    int passes = 0;
    in >> word >> std::hex >> data >> word >> std::dec >> passes;
    return passes;
}

void replayKeptRun(const std::string& name, RoundTrip& trip) {
    SCOPED_TRACE(name);
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplay(kGoldenDir / (name + ".replay"), replay, error)) << error;
    const int passes = keptPasses(kGoldenDir / (name + ".digests"));
    ASSERT_GT(passes, 0);
    HarnessOptions options;
    options.seed = replay.seed;
    Harness h(options);
    trip.newGame();
    replayFrom(&replay);
    ASSERT_TRUE(h.startUp()) << h.errors();
    // The pass after the last one kept is the one that leaves the game, if the run does.
    for (int pass = 0; pass <= passes; ++pass) {
        trip.check(h.world(), name + " pass " + std::to_string(pass));
        if (!h.runPasses(1)) break;
    }
    replayFrom(nullptr);
}

// One pass of the open menu with these presses, checked before it runs.
bool menuPass(Harness& h, RoundTrip& trip, std::initializer_list<uint8_t> presses) {
    trip.check(h.world(), "menu");
    h.menuPresses(presses);
    return h.runPasses(1);
}

// From the main menu: the option menu, the news, a save before any game, a new herd put on the
// last saucer of wave 5, and the scripted player on to the end of the game and the main menu.
void playScriptedGame(unsigned seed, Autopilot::ShipPlan plan, RoundTrip& trip) {
    HarnessOptions options = onFixtureData();
    options.seed = seed;
    Harness h(options);
    trip.newGame();
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    World& w = h.world();
    ASSERT_TRUE(menuPass(h, trip, {Pad::Down, Pad::Down, Pad::B}));  // OPTIONS
    ASSERT_TRUE(menuPass(h, trip, {Pad::B}));                        // music flipped
    ASSERT_TRUE(menuPass(h, trip, {Pad::X}));
    ASSERT_TRUE(menuPass(h, trip, {Pad::Down, Pad::B}));  // CHECK THE NEWS
    ASSERT_EQ(w.gameState, GameState::News);
    trip.check(w, "news");
    h.tap(Pad::B, h.now() + 700);
    h.tap(Pad::B, h.now() + 2000);
    ASSERT_TRUE(h.runPasses(1));
    ASSERT_TRUE(menuPass(h, trip, {Pad::B}));                             // DEFEND THE HERD
    ASSERT_TRUE(menuPass(h, trip, {Pad::Down, Pad::Down, Pad::B}));       // SAVE THIS HERD
    ASSERT_TRUE(menuPass(h, trip, {Pad::Up, Pad::Up, Pad::Up, Pad::B}));  // GET A NEW HERD
    ASSERT_EQ(w.gameState, GameState::Play);

    w.guy.level = 5;
    placeSaucers(w, 10);
    for (int slot = 0; slot < SaucerCount - 1; ++slot)
        w.saucers[static_cast<size_t>(slot)].state = SaucerState::Down;
    Autopilot pilot(h);
    pilot.setShipPlan(plan);
    const bool ended =
        h.runUntil([&] { return w.gameState == GameState::MainMenu; }, 20 * 60 * 1000,
                   [&] {
                       trip.check(w, "scripted game");
                       pilot.drive();
                   });
    ASSERT_TRUE(ended) << h.errors();
    trip.check(w, "after the game");
}

TEST(SavedHerdRoundTrip, EveryPassOfTheKeptRunsAndOfScriptedGamesOfEveryState) {
    RoundTrip trip;
    for (const char* name : {"menus-saves-loads", "won-game", "abduction"})
        replayKeptRun(name, trip);
    playScriptedGame(3, Autopilot::ShipPlan::Fight, trip);
    playScriptedGame(5, Autopilot::ShipPlan::GetCaught, trip);

    const std::set<int16_t> every{
        GameState::Quit,        GameState::Play,     GameState::MainMenu,
        GameState::News,        GameState::BossDown, GameState::BossFight,
        GameState::TopTenEntry, GameState::Options,  GameState::BossArrival,
        GameState::HerdMenu,    GameState::Abducted, GameState::BossBeaten};
    EXPECT_EQ(trip.states(), every);
    EXPECT_GT(trip.checks(), 3000);
}

}  // namespace
