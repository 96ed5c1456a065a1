// How the menus and the name entry read the pad in their 160 ms cycles: the last event of a
// cycle is the one acted on, a press with its own release in the same cycle counts as that press,
// and the name entry quits when L and R are both held as a cycle ends. Every case is a row of
// one table, played on the harness and, for the name entry, on the real program from a recording
// the harness makes of the same case. This file is built into the handheld's build too
// (scripts/check-handheld-flavour.sh runs it there).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <bitset>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/topten_table.h"
#include "front/menu.h"
#include "front/pad_cycle.h"
#include "front/topten_screens.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_map.h"
#include "platform/pad_event.h"
#include "platform/replay.h"
#include "rules/savegame.h"
#include "shell/kept_runs.h"
#include "support/harness.h"
#include "support/real_program.h"
#include "support/topten_fixture.h"

namespace fs = std::filesystem;

namespace {

// One pad event at a time within a cycle of the screen: `at` milliseconds into cycle `cycle`
// (1 to 160: during the cycle's wait, so it is polled in that cycle).
struct PadStep {
    int cycle;
    uint32_t at;
    uint8_t button;
    bool down;
};

constexpr bool Down = true;
constexpr bool Up = false;

enum class Screen { Menu, NameEntry };

struct PadCase {
    const char* what;
    Screen screen;
    std::vector<PadStep> steps;
    // Menu: a menu of four items opening on item 0; the item it returns.
    int chosen = -1;
    // Name entry, starting from a single space with the cursor at 0: the name it stores, or
    // nullptr when L and R end the game; and whether L is held from an earlier entry.
    const char* name = nullptr;
    bool lHeldBefore = false;
};

const PadCase kCases[] = {
    {"a tap inside one cycle counts as its press, once",
     Screen::Menu,
     {{0, 40, Pad::Down, Down}, {0, 80, Pad::Down, Up}, {3, 20, Pad::B, Down}},
     1},
    {"a held press repeats every cycle until its release",
     Screen::Menu,
     {{0, 20, Pad::Down, Down}, {3, 20, Pad::Down, Up}, {5, 20, Pad::B, Down}},
     3},
    {"of two taps in one cycle the last is taken",
     Screen::Menu,
     {{0, 20, Pad::Down, Down},
      {0, 40, Pad::Down, Up},
      {0, 60, Pad::Up, Down},
      {0, 80, Pad::Up, Up},
      {3, 20, Pad::B, Down}},
     3},
    {"a rolling press acts once on the tap it ends with, not on the button still held",
     Screen::Menu,
     {{0, 20, Pad::Down, Down},
      {0, 40, Pad::Up, Down},
      {0, 60, Pad::Down, Up},
      {2, 20, Pad::Up, Up},
      {4, 20, Pad::B, Down}},
     1},
    {"a press followed in its cycle by another button's release acts on nothing",
     Screen::Menu,
     {{0, 20, Pad::Right, Down},
      {2, 20, Pad::Down, Down},
      {2, 100, Pad::Right, Up},
      {5, 20, Pad::Down, Up},
      {7, 20, Pad::B, Down}},
     0},
    {"a quick tap of the stick spells one letter",
     Screen::NameEntry,
     {{0, 20, Pad::Up, Down}, {0, 60, Pad::Up, Up}, {3, 20, Pad::A, Down}},
     -1,
     "A"},
    {"a held stick with another button released later in the cycle does nothing",
     Screen::NameEntry,
     {{0, 20, Pad::X, Down},
      {2, 20, Pad::Up, Down},
      {2, 100, Pad::X, Up},
      {5, 20, Pad::Up, Up},
      {7, 20, Pad::A, Down}},
     -1,
     " "},
    {"L and R tapped together inside one cycle, then A, enter the name",
     Screen::NameEntry,
     {{0, 20, Pad::L, Down},
      {0, 30, Pad::R, Down},
      {0, 60, Pad::L, Up},
      {0, 70, Pad::R, Up},
      {2, 20, Pad::A, Down}},
     -1,
     " "},
    {"R pressed and L let go in the same cycle: not both held as it ends",
     Screen::NameEntry,
     {{0, 20, Pad::L, Down}, {2, 20, Pad::R, Down}, {2, 100, Pad::L, Up}, {4, 20, Pad::A, Down}},
     -1,
     " "},
    {"L held, then R pressed in a later cycle, quits",
     Screen::NameEntry,
     {{0, 20, Pad::L, Down}, {3, 20, Pad::R, Down}, {6, 20, Pad::A, Down}}},
    {"L and R pressed in one cycle and held quit as it ends",
     Screen::NameEntry,
     {{0, 20, Pad::L, Down}, {0, 40, Pad::R, Down}, {3, 20, Pad::A, Down}}},
    {"L still held from an earlier entry, R quits",
     Screen::NameEntry,
     {{0, 20, Pad::R, Down}, {3, 20, Pad::A, Down}},
     -1,
     nullptr,
     true},
};

// Scripts the case's events for a screen whose first cycle begins now. Every press not released
// by the case is released long after the screen is over.
void scriptCase(Harness& h, const PadCase& c) {
    const uint32_t start = h.now();
    for (const PadStep& s : c.steps) {
        const uint32_t at = start + static_cast<uint32_t>(s.cycle) * kMenuCycleMs + s.at;
        if (s.down) {
            h.press(s.button, at);
        } else {
            h.release(s.button, at);
        }
    }
}

const char* const kFourItems[] = {"GET A NEW HERD", "LOAD SAVED HERD", "SAVE THIS HERD",
                                  "CONTINUE"};

constexpr uint32_t kEntryScore = 5000;

// The name entered with the score, or "quit" when the table holds no such score.
std::string nameWithScore(const TopTen& table, uint32_t score) {
    for (const ScoreEntry& e : table)
        if (e.score == score) return std::string(nameOf(e));
    return "quit";
}

// The case on the harness, the screen called directly; the name stored (or "quit"), or the item
// chosen.
std::string playOnHarness(const PadCase& c) {
    Harness h(onFixtureData());
    if (!h.startUpToMenu()) return "no start: " + h.errors();
    Game& g = h.game();
    if (c.screen == Screen::Menu) {
        int chosen = -1;
        scriptCase(h, c);
        h.call(
            [&] {
                chosen = runMenu(g.world, g.pictures.font, g.pictures.screen, kFourItems, 0, 4,
                                 menuHelpLine(InputScreen::Menu));
            },
            20000);
        return std::to_string(chosen);
    }
    setTable(g, TopTen{});
    g.scores.lHeld = c.lHeldBefore ? 1 : 0;
    g.world.guy.score = kEntryScore;
    setCandidateScore(g.scores, g.world);
    int16_t result = -1;
    scriptCase(h, c);
    h.call([&] { result = runTopTenEntry(g.pictures, g.scores, g.world); }, 20000);
    if (h.reachedLauncher()) return "quit";
    if (result != 1) return "no entry: " + h.errors();
    return nameWithScore(g.scores.topTen, kEntryScore);
}

std::string expected(const PadCase& c) {
    if (c.screen == Screen::Menu) return std::to_string(c.chosen);
    return c.name ? c.name : "quit";
}

TEST(PadReading, EachCaseAsTheRulesReadIt) {
    for (const PadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(playOnHarness(c), expected(c));
    }
}

// --- The rule against the reading, over random cycles. ---

// What a cycle acts on by the game's rule and its one mend, worked out from the cycle's events
// alone: a cycle that polled nothing repeats the press acted on last while that press is held;
// otherwise it acts on its last event when that is a press, which then repeats, and when it is
// the release of a button pressed in the same cycle, once on that button's press.
struct RuleModel {
    static constexpr int kNothing = -1;
    int repeating = kNothing;

    // The button acted on, or kNothing.
    int cycle(const std::vector<std::pair<uint8_t, bool>>& events) {
        if (events.empty()) return repeating;
        const auto [button, down] = events.back();
        repeating = down ? button : kNothing;
        if (down) return button;
        for (const auto& [earlier, pressed] : events)
            if (earlier == button && pressed) return button;
        return kNothing;
    }
};

TEST(PadReading, RandomCyclesActAsTheRuleAndItsTapMendSay) {
    // A few buttons, so that presses roll over one another; events as a pad sends them, each
    // button pressed and released in turn.
    constexpr uint8_t kButtons[] = {Pad::Up, Pad::Down, Pad::A, Pad::B};
    std::mt19937 draw(31);
    useVirtualTime(true, 1000);
    resetInput();
    PadCycle pad;
    RuleModel rule;
    std::bitset<Pad::ButtonCount> held;
    for (int cycle = 0; cycle < 4000; ++cycle) {
        std::vector<std::pair<uint8_t, bool>> events;
        const int count = static_cast<int>(draw() % 6) - 1;  // a third of the cycles poll nothing
        for (int i = 0; i < count; ++i) {
            const uint8_t button = kButtons[draw() % std::size(kButtons)];
            events.emplace_back(button, !held.test(button));
            held.flip(button);
        }
        // In order, during the cycle's wait.
        const uint32_t start = gameTicks();
        for (size_t i = 0; i < events.size(); ++i)
            scriptPadEvent(start + 2 + static_cast<uint32_t>(i),
                           padButtonEvent(events[i].first, events[i].second));

        const int expected = rule.cycle(events);
        SDL_Event press{};
        const bool acted = pad.read(press);
        std::ostringstream trace;
        trace << "cycle " << cycle << ":";
        for (const auto& [button, down] : events)
            trace << ' ' << int{button} << (down ? " down," : " up,");
        ASSERT_EQ(acted, expected != RuleModel::kNothing) << trace.str();
        if (acted) {
            ASSERT_EQ(press.type, SDL_JOYBUTTONDOWN) << trace.str();
            ASSERT_EQ(press.jbutton.button, expected) << trace.str();
        }
    }
    useVirtualTime(false);
    resetInput();
}

// --- The same name-entry cases on the real program. ---
//
// The harness plays a whole run on the game's data and records it: the herd menu loads a saved
// herd whose Guy is at the end of being carried off, CONTINUE ends the game at the first frame,
// the two end pictures take a press each, and the name entry gets the case's events. The real
// program then plays the recording at full speed (--verify, on virtual time), checked against
// the harness's world and screen every 100 passes, and leaves its `topten` behind.

constexpr unsigned kSeed = 3;

// The saved herd the run loads: the world as it stands, with the Guy on the wave's first level,
// carried off until the next frame, and a score that enters the table.
void saveEndingHerd(World& w) {
    const Guy kept = w.guy;
    w.guy.level = 1;
    w.guy.status = GuyStatus::CarriedOff;
    w.guy.statusTimer = 1;
    w.guy.score = kEntryScore;
    const auto failure = saveGame(w);
    w.guy = kept;
    ASSERT_FALSE(failure) << *failure;
}

// Counts passes and checks every 100th, as --verify does.
struct PassCounter {
    Harness& h;
    KeptRun run{};
    bool pass() {
        if (!h.runPasses(1)) return false;
        if (++run.passes % kCheckEvery == 0) run.checks.push_back(checkPass(h.game()));
        return true;
    }
};

std::string outcomeIn(const fs::path& dir) {
    const auto bytes = fileText((dir / TopTenFilePath).string());
    if (!bytes || bytes->size() < sizeof(TopTenImage)) return "no table";
    TopTenImage image{};
    std::memcpy(image.data(), bytes->data(), image.size());
    // LOAD SAVED HERD and CONTINUE add a point each.
    return nameWithScore(decodeTopTen(image), kEntryScore + 2);
}

// Records the case into dir (run.replay, run.digests and the saved herd); the name the harness
// stored, or why the run failed.
std::string recordOnHarness(const PadCase& c, const fs::path& dir) {
    HarnessOptions options;
    options.seed = kSeed;
    Harness h(options);
    ReplayWriter writer;
    std::string error;
    if (!writer.open((dir / "run.replay").string(), kSeed, error)) return "no recording: " + error;
    recordInto(&writer);
    PassCounter counter{h};
    // The end pictures take a press a second; the name entry gets the case from its first cycle.
    bool entryOpened = false;
    uint32_t nextTap = 0;
    h.watchPolls([&] {
        const int16_t state = h.world().gameState;
        if (state == GameState::Abducted && h.now() >= nextTap) {
            h.tap(Pad::Start, h.now() + 1);
            nextTap = h.now() + 1000;
        }
        if (!entryOpened && inputScreen() == InputScreen::NameEntry) {
            entryOpened = true;
            scriptCase(h, c);
        }
    });
    const bool started = h.startUpToMenu();
    if (started) saveEndingHerd(h.world());
    bool ok = started;
    // DEFEND THE HERD, LOAD SAVED HERD, CONTINUE; then the abduction and the name entry.
    for (auto presses : {std::initializer_list<uint8_t>{Pad::B}, {Pad::Down, Pad::B}, {Pad::B}}) {
        if (!ok) break;
        h.menuPresses(presses);
        ok = counter.pass();
    }
    while (ok && h.world().gameState != GameState::MainMenu)
        ok = counter.pass();
    // After an entry: X leaves from the main menu, a press dismisses the farewell picture.
    if (ok) {
        h.menuPresses({Pad::X});
        h.tap(Pad::Start, h.now() + 3 * kMenuCycleMs + 1000);
        while (counter.pass()) {
        }
    }
    h.watchPolls({});
    recordInto(nullptr);
    if (!h.reachedLauncher()) return "the run did not end by the way out: " + h.errors();
    counter.run.data = dataFingerprint(SAUCER_GAME_DIR);
    if (!writeKeptRun((dir / "run.digests").string(), counter.run)) return "no digests";
    fs::copy_file(SaveGamePath, dir / SaveGamePath);
    return outcomeIn(".");
}

TEST(PadReading, TheNameEntryCasesPlayAlikeOnTheRealProgram) {
    for (const PadCase& c : kCases) {
        if (c.screen != Screen::NameEntry || c.lHeldBefore) continue;
        SCOPED_TRACE(c.what);
        const ScratchPlace scratch;
        const fs::path& dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        ASSERT_EQ(recordOnHarness(c, dir), expected(c));

        // The real program in a game directory of its own holding the same saved herd.
        const fs::path game = dir / "game";
        fs::create_directory(game);
        for (const char* data : {"bmp", "wav"})
            fs::create_directory_symlink(fs::path(SAUCER_GAME_DIR) / data, game / data);
        fs::copy_file(dir / SaveGamePath, game / SaveGamePath);
        ProgramStart start;
        start.args = {"--verify", (dir / "run.replay").string(), (dir / "run.digests").string()};
        start.dir = game.string();
        std::optional<int> status;
        {
            RealProgram program(start);
            ASSERT_TRUE(program.started());
            status = program.wait(60000);
        }
        ASSERT_TRUE(status && WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 0) << "the real program's run differs from the harness's";
        EXPECT_EQ(outcomeIn(game), expected(c));
    }
}

}  // namespace
