// The controls the help texts name: the desktop's keys, the pad on a device with no keyboard, and
// on the browser's page whichever the player used last, the change recorded with the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "front/news.h"
#include "front/topten_screens.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/replay.h"
#include "platform/wording.h"
#include "support/harness.h"
#include "support/topten_fixture.h"

namespace {

constexpr const char* kKeysLine = "ARROWS MOVE  RETURN OK  ESC BACK";
constexpr const char* kPadLine = "Y UP  A DOWN  X ESCAPE  B SELECT";

std::string helpLine(Harness& h) {
    return readFixtureText(h.screen(), 32, 219, 0, 32);
}

// A gamepad's button (the game controller's number) pressed for 80 ms.
void gamepadTap(uint8_t button, uint32_t at) {
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.type = e.type;
        e.jbutton.button = button;
        e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        scriptDeviceEvent(down ? at : at + 80, e);
    }
}
constexpr uint8_t kGamepadDown = 12;

void keyTap(Harness& h, SDLKey key, uint32_t at) {
    h.key(key, true, at);
    h.key(key, false, at + 80);
}

// What the screen showed at each poll of a run, and when.
struct Seen {
    uint32_t at;
    std::string line;
};

// The recording of everything the harness does from now on, kept in a file of its own.
class Recorded {
  public:
    Recorded()
        : path_(std::filesystem::temp_directory_path() /
                ("saucer-wording-" + std::to_string(getpid()) + ".txt")) {
        std::string error;
        EXPECT_TRUE(writer_.open(path_, 1, error)) << error;
        recordInto(&writer_);
    }
    ~Recorded() {
        recordInto(nullptr);
        std::filesystem::remove(path_);
    }
    std::string text() {
        writer_.close();
        std::ifstream file(path_);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

  private:
    std::string path_;
    ReplayWriter writer_;
};

// In the main menu of the page's build: a gamepad's Down, then the keyboard's Up, then B chooses.
// The help line names the pad after the gamepad and the keys after the key, while the menu is
// shown; a replay of the run shows the same line at every poll.
TEST(Wording, ThePageNamesTheControlsLastUsedAndItsReplayShowsTheSame) {
    std::map<uint64_t, Seen> live;
    std::string text;
    uint32_t t = 0;
    {
        Harness h(onFixtureData());
        Recorded recorded;
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        setWordingRule(WordingRule::LastInput);
        t = h.now();
        gamepadTap(kGamepadDown, t + 100);
        keyTap(h, SDLK_UP, t + 1000);
        h.tap(Pad::B, t + 2000);
        h.watchPolls([&] { live[pollCount()] = {h.now(), helpLine(h)}; });
        ASSERT_TRUE(h.runPasses(1));
        EXPECT_EQ(h.world().gameState, GameState::HerdMenu) << "Down, Up, then DEFEND THE HERD";
        text = recorded.text();
    }
    const auto lineAt = [&](uint32_t at) {
        auto seen = live.begin();
        for (auto it = live.begin(); it != live.end(); ++it)
            if (it->second.at <= at) seen = it;
        return seen->second.line;
    };
    EXPECT_EQ(lineAt(t + 90), kKeysLine);
    EXPECT_EQ(lineAt(t + 900), kPadLine);
    EXPECT_EQ(lineAt(t + 1900), kKeysLine);
    EXPECT_NE(text.find(" words pad\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" words keys\n"), std::string::npos) << text;

    // The desktop's build replays it: the rule of its own live input does not matter.
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(text, "run", replay, error)) << error;
    HarnessOptions options = onFixtureData();
    options.seed = replay.seed;
    Harness h(options);
    replayFrom(&replay);
    std::map<uint64_t, std::string> replayed;
    h.watchPolls([&] { replayed[pollCount()] = helpLine(h); });
    ASSERT_TRUE(h.startUp());
    ASSERT_TRUE(h.runPasses(1));
    int compared = 0;
    for (const auto& [poll, seen] : live) {
        if (replayed.count(poll) == 0) continue;
        EXPECT_EQ(replayed[poll], seen.line) << "poll " << poll;
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

// The desktop names its keys whatever is pressed; data made for a device with no keyboard (the
// handheld packages') names the pad from the first poll on, which its recording keeps.
TEST(Wording, TheDesktopNamesItsKeysAndADeviceWithNoKeyboardItsPad) {
    const struct {
        const char* name;
        bool noKeyboard;
        bool gamepad;  // else a key
        const char* line;
    } cases[] = {
        {"the desktop, a gamepad pressed", false, true, kKeysLine},
        {"no keyboard, a key pressed", true, false, kPadLine},
        {"no keyboard, a gamepad pressed", true, true, kPadLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions options = onFixtureData();
        options.copyData = true;
        Harness h(options);
        if (c.noKeyboard) std::ofstream(h.dir() + "/" + NoKeyboardMarkerPath) << "no keyboard\n";
        Recorded recorded;
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        const uint32_t t = h.now();
        if (c.gamepad) {
            gamepadTap(kGamepadDown, t + 100);
        } else {
            keyTap(h, SDLK_DOWN, t + 100);
        }
        h.tap(Pad::B, t + 1000);
        std::string line;
        h.watchPolls([&] { line = helpLine(h); });
        ASSERT_TRUE(h.runPasses(1));
        EXPECT_EQ(line, c.line);
        const std::string text = recorded.text();
        EXPECT_EQ(text.find("\npoll 0 words pad\n") != std::string::npos, c.noKeyboard) << text;
    }
}

// The news page and the name entry name the controls as the menus do; the name entry changes
// its picture as the player turns from the pad to the keys and back.
TEST(Wording, TheNewsPageAndTheNameEntryShowThePadsPictureForThePad) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    setWordingRule(WordingRule::LastInput);
    Game& g = h.game();
    // The fixture's full-screen pictures are plain reds of their own.
    constexpr uint32_t kPadHelp = 190u << 16;
    constexpr uint32_t kEntry = 170u << 16, kPadEntry = 210u << 16;

    uint32_t t = h.now();
    gamepadTap(kGamepadDown, t + 100);   // on the menu shown before
    h.tap(Pad::B, t + 1000);             // the help page
    h.tap(Pad::B, t + 3000);             // the top ten
    std::map<uint32_t, uint32_t> shown;  // time -> the colour at the picture's corner
    h.watchPolls([&] { shown[h.now()] = h.pixel(4, 4); });
    ASSERT_TRUE(h.call(
        [&] {
            gameDelay(300);
            drainEvents();
        },
        1000));
    ASSERT_TRUE(h.call([&] { showNews(g.pictures, g.scores.topTen, g.world); }, 10000));
    EXPECT_EQ(shown.lower_bound(t + 900)->second, kPadHelp);

    shown.clear();
    setTable(g, TopTen{});
    g.world.guy.score = 5000;
    setCandidateScore(g.scores, g.world);
    t = h.now();
    keyTap(h, SDLK_a, t + 500);          // a letter: the keys
    gamepadTap(kGamepadDown, t + 1500);  // a step of the stick: the pad
    keyTap(h, SDLK_RETURN, t + 2500);    // done
    int result = -1;
    ASSERT_TRUE(h.call([&] { result = runTopTenEntry(g.pictures, g.scores, g.world); }, 10000));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown.lower_bound(t + 300)->second, kPadEntry) << "the pad, as last used";
    EXPECT_EQ(shown.lower_bound(t + 1200)->second, kEntry);
    EXPECT_EQ(shown.lower_bound(t + 2200)->second, kPadEntry);
}

}  // namespace
