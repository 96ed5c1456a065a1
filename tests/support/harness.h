// A headless harness that runs the real start-up and the real frame loop pass by pass, on
// SDL's dummy drivers and virtual time, with pad presses scripted at virtual times.
//
//   Harness h;
//   h.tap(Pad::Start, 600);                  // dismiss the brand picture
//   h.startUp();
//   h.runUntil([&] { return h.world().gameState == GameState::Play; }, 10000);
//   EXPECT_EQ(h.world().guy.level, 1);
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/pad.h"
#include "shell/game.h"
#include "support/fixture_data.h"

struct HarnessOptions {
    unsigned seed = 1;
    // Copy the game data into the run's directory instead of linking it, so a test may damage
    // or remove files.
    bool copyData = false;
    // Run on the small plain fixture data set instead of the game's own data.
    bool fixtureData = false;
    FixtureLayout layout;
    // Run in this directory, left behind by an earlier harness with keepRunDirectory(), as the
    // game started afresh in its own directory; its data and files are used as they are.
    std::string runDirectory;
};

// A menu cycle on virtual time: the 160 ms wait and one millisecond for each of its two empty
// polls.
constexpr uint32_t kMenuCycleMs = 162;

// Options for a run on the small plain fixture data set.
inline HarnessOptions onFixtureData() {
    HarnessOptions options;
    options.fixtureData = true;
    return options;
}

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- Input, at virtual times in milliseconds (absolute, from the start of the run) ---
    void press(uint8_t button, uint32_t at);
    void release(uint8_t button, uint32_t at);
    void tap(uint8_t button, uint32_t at, uint32_t holdMs = 40);
    void key(SDLKey key, bool down, uint32_t at, SDLMod mod = KMOD_NONE);
    void quitEvent(uint32_t at);
    // The window gains or loses what `state` names (SDL_APPINPUTFOCUS, SDL_APPMOUSEFOCUS, ...).
    void windowFocus(bool gained, uint8_t state, uint32_t at);
    // Raises the signal once virtual time reaches `at`: at the first poll or sleep slice from
    // then on, whatever screen is showing.
    void raiseAt(int sig, uint32_t at);
    // When the scheduled signal was raised.
    uint32_t signalRaisedAt() const;
    // One press of each button, in order, for a menu that opens now. A menu acts on the last event
    // of each 160 ms cycle, so each press and each release is put in a cycle of its own.
    void menuPresses(std::initializer_list<uint8_t> buttons);
    uint32_t now() const;

    // --- Running. Each returns false if the run ended (exit path or process end) or stopped. ---
    // Start-up, up to the frame loop. Script the presses the title pictures wait for first, or
    // use startUpToMenu().
    bool startUp();
    // Start-up with the two title pictures dismissed.
    bool startUpToMenu();
    // Loop passes. A pass that waits on a screen needs input scripted for it.
    bool runPasses(int passes);
    // Passes until pred holds (checked between passes) or maxMs of virtual time have gone by.
    // beforePass, when given, runs before every pass (a scripted player presses the pad there).
    bool runUntil(const std::function<bool()>& pred, uint32_t maxMs,
                  const std::function<void()>& beforePass = {});
    // Runs until pred holds at any event poll, even inside a waiting screen, then stops there for
    // good (the game cannot be resumed; inspect the screen and the world).
    bool runUntilInside(const std::function<bool()>& pred, uint32_t maxMs);
    // Runs body (a screen called directly by the test) as a run: false if the game ended or
    // maxMs of virtual time went by first.
    bool call(const std::function<void()>& body, uint32_t maxMs);
    // Calls watcher at every event poll of the runs that follow, inside waiting screens too, so a
    // test can look at each screen the game shows without stopping it. {} stops watching.
    void watchPolls(std::function<void()> watcher);
    // Calls watcher at every slice of the sleeps of the runs that follow, so a test can look at
    // a screen the game holds for a while without polling. {} stops watching.
    void watchSleeps(std::function<void()> watcher);

    // --- What happened ---
    bool ended() const { return ended_; }
    int exitStatus() const { return exitStatus_; }
    // Virtual time at which the game ended.
    uint32_t endedAt() const { return endedAt_; }
    bool reachedLauncher() const { return reachedLauncher_; }
    bool timedOut() const { return timedOut_; }
    const std::string& errors() const { return errors_; }
    const std::string& dir() const { return dir_; }
    // Leaves the run's directory in place when the harness goes, for a later harness to run in
    // (HarnessOptions::runDirectory), which then removes it. Returns its path.
    std::string keepRunDirectory();

    Game& game() { return *game_; }
    World& world() { return game_->world; }
    SDL_Surface* screen() { return game_->pictures.screen; }
    // The screen's colour at (x, y) as 0xRRGGBB.
    uint32_t pixel(int x, int y);

  private:
    template <typename F>
    bool guarded(F&& body);
    void makeRunDirectory();
    void linkGameData();

    HarnessOptions options_;
    std::unique_ptr<Game> game_;
    std::string dir_;
    std::string oldCwd_;
    std::string errors_;
    bool ended_ = false;
    bool stopped_ = false;
    bool timedOut_ = false;
    int exitStatus_ = -1;
    uint32_t endedAt_ = 0;
    bool reachedLauncher_ = false;
    bool keepDir_ = false;
};
