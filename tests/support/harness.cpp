// The headless harness: real start-up and loop on dummy drivers and virtual time.
#include "support/harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/clock.h"
#include "platform/diag.h"
#include "platform/events.h"
#include "platform/pad_event.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "shell/loop.h"
#include "shell/sheet_pictures.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

// Thrown by the process hooks: the game left through its exit path or ended the process.
struct GameEnded {
    int status;
    bool launcher;
};

// Thrown by the poll observer: the run reached its deadline or its stop condition.
struct RunStopped {
    bool timedOut;
};

// Throwing unwinds the game's own stack back to guarded(), so the test process survives what would
// have ended it.
[[noreturn]] void throwOnEnd(int status) {
    throw GameEnded{status, false};
}
[[noreturn]] void throwOnLaunch() {
    throw GameEnded{0, true};
}

// Outside a run (direct calls from a test) nothing stops the game.
constexpr uint32_t kNoDeadline = 0xFFFFFFFFu;
// The observers below read this file-wide state, so two harnesses alive at once would overwrite
// each other's deadline and watchers.
uint32_t gDeadline = kNoDeadline;
// Borrowed from the caller of runUntilInside() and set only while that runs.
const std::function<bool()>* gInsidePred = nullptr;
std::function<void()> gWatcher;
std::function<void()> gSleepWatcher;

// A signal the harness raises once virtual time reaches a moment, at a poll or in a sleep.
int gScheduledSignal = 0;
uint32_t gSignalAt = 0;
uint32_t gSignalRaisedAt = 0;

void raiseScheduledSignal() {
    if (gScheduledSignal == 0 || gameTicks() < gSignalAt) return;
    const int sig = gScheduledSignal;
    // Cleared before the signal is raised, so each scheduled signal is raised once even if its
    // handler leads back here.
    gScheduledSignal = 0;
    gSignalRaisedAt = gameTicks();
    std::raise(sig);
}

// A sleep raises signals and calls its watcher but never stops the run; a deadline passed during a
// sleep takes effect at the next poll.
void observeSleep() {
    raiseScheduledSignal();
    if (gSleepWatcher) gSleepWatcher();
}

// The order counts: the watcher sees the screen before the run can stop, and the condition is
// tested before the deadline, so one met at a late poll still counts as met.
void observePoll() {
    raiseScheduledSignal();
    if (gWatcher) gWatcher();
    if (gInsidePred && (*gInsidePred)()) throw RunStopped{false};
    if (gameTicks() > gDeadline) throw RunStopped{true};
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(options), game_(std::make_unique<Game>()) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char cwd[4096];
    // Must come before makeRunDirectory(), which changes the working directory.
    if (getcwd(cwd, sizeof cwd)) oldCwd_ = cwd;
    makeRunDirectory();
    useVirtualTime(true, 0);
    resetInput();
    clearPendingSignal();
    setProcessHooks(ProcessHooks{throwOnEnd, throwOnLaunch});
    setPollObserver(observePoll);
    setSleepObserver(observeSleep);
    gScheduledSignal = 0;
    // The capture writes into a member, so the destructor has to detach it before the harness
    // goes.
    setDiagCapture(&errors_);
    setCurrentGame(game_.get());
    gDeadline = kNoDeadline;
}

Harness::~Harness() {
    // The watchers and observers go first, since they may refer to objects of the test and must
    // not be called during the clean-up.
    gWatcher = nullptr;
    gSleepWatcher = nullptr;
    setDiagCapture(nullptr);
    setPollObserver(nullptr);
    setSleepObserver(nullptr);
    gScheduledSignal = 0;
    setProcessHooks(ProcessHooks{});
    resetInput();
    clearPendingSignal();
    useVirtualTime(false);
    // The pictures and their prepared forms go with the run (the exit path frees them too).
    freeSheetPictures(game_->pictures);
    if (!ended_) SDL_Quit();
    setCurrentGame(nullptr);
    // Leaves the run's directory before it is removed.
    if (!oldCwd_.empty() && chdir(oldCwd_.c_str()) != 0) {
        ADD_FAILURE() << "cannot return to " << oldCwd_;
    }
    if (!keepDir_) {
        std::error_code ec;
        // Removal deletes the links to the game data without following them, so the data itself
        // stays. The error code keeps a failure from throwing out of the destructor.
        fs::remove_all(dir_, ec);
    }
}

std::string Harness::keepRunDirectory() {
    keepDir_ = true;
    return dir_;
}

void Harness::makeRunDirectory() {
    // A directory handed over from an earlier run is entered as it is, with no data written or
    // linked.
    if (!options_.runDirectory.empty()) {
        dir_ = options_.runDirectory;
        if (chdir(dir_.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir_;
        return;
    }
    // mkdtemp() replaces the six X in place, so it needs a writable string and the pattern must
    // end in them.
    std::string pattern = (fs::temp_directory_path() / "saucer-run-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) {
        ADD_FAILURE() << "cannot make a run directory";
        return;
    }
    dir_ = made;
    if (options_.fixtureData) {
        writeFixtureData(dir_, options_.layout);
    } else {
        linkGameData();
    }
    if (chdir(dir_.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir_;
}

void Harness::linkGameData() {
    const fs::path data(SAUCER_GAME_DIR);
    for (const char* sub : {"bmp", "wav"}) {
        if (options_.copyData) {
            fs::copy(data / sub, fs::path(dir_) / sub, fs::copy_options::recursive);
        } else {
            // Through a link, a write to a data file would reach the game's own copy; a test that
            // changes files needs copyData.
            fs::create_directory_symlink(data / sub, fs::path(dir_) / sub);
        }
    }
}

void Harness::press(uint8_t button, uint32_t at) {
    scriptPadEvent(at, padButtonEvent(button, true));
}

void Harness::release(uint8_t button, uint32_t at) {
    scriptPadEvent(at, padButtonEvent(button, false));
}

void Harness::tap(uint8_t button, uint32_t at, uint32_t holdMs) {
    press(button, at);
    release(button, at + holdMs);
}

void Harness::key(SDLKey sym, bool down, uint32_t at, SDLMod mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    scriptDeviceEvent(at, e);
}

void Harness::quitEvent(uint32_t at) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    scriptDeviceEvent(at, e);
}

void Harness::windowFocus(bool gained, uint8_t state, uint32_t at) {
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.type = SDL_ACTIVEEVENT;
    e.active.gain = gained ? 1 : 0;
    e.active.state = state;
    scriptDeviceEvent(at, e);
}

void Harness::menuPresses(std::initializer_list<uint8_t> buttons) {
    // Midway through a cycle's wait: the press is the last event of its cycle, the release the
    // last of the next one.
    uint32_t at = now() + kMenuCycleMs / 2;
    // For a menu opened at time 0, the first button goes down at 81 and up at 243, and the second
    // goes down at 405 and up at 567.
    for (uint8_t button : buttons) {
        press(button, at);
        release(button, at + kMenuCycleMs);
        at += 2 * kMenuCycleMs;
    }
}

uint32_t Harness::now() const {
    return gameTicks();
}

template <typename F>
bool Harness::guarded(F&& body) {
    // An exception has unwound the game midway through its work, so once it has ended or stopped,
    // further runs do nothing and return false.
    if (ended_ || stopped_) return false;
    struct ClearDeadline {
        // Lifts the deadline however the body ends, so that later direct calls from a test are not
        // stopped by an old one.
        ~ClearDeadline() { gDeadline = kNoDeadline; }
    } clear;
    try {
        body();
        return true;
    } catch (const GameEnded& e) {
        ended_ = true;
        endedAt_ = gameTicks();
        exitStatus_ = e.status;
        reachedLauncher_ = e.launcher;
    } catch (const RunStopped& s) {
        stopped_ = true;
        // False here means the condition of runUntilInside() was met, which that method reports as
        // success.
        timedOut_ = s.timedOut;
    }
    return false;
}

bool Harness::startUp() {
    // A minute of virtual time, so a picture still waiting for a press ends the run instead of
    // hanging the test.
    gDeadline = gameTicks() + 60000;
    StartOptions start;
    start.fixedSeed = true;
    start.seed = options_.seed;
    return guarded([&] { ::startUp(*game_, start); });
}

bool Harness::startUpToMenu() {
    // The brand and the title picture each wait half a second before they take a press.
    const uint32_t t = now();
    tap(Pad::Start, t + 700);
    tap(Pad::Start, t + 2400);
    return startUp();
}

bool Harness::runPasses(int passes) {
    gDeadline = gameTicks() + 600000;
    return guarded([&] {
        for (int i = 0; i < passes; ++i)
            runLoopPass(*game_);
    });
}

bool Harness::runUntil(const std::function<bool()>& pred, uint32_t maxMs,
                       const std::function<void()>& beforePass) {
    gDeadline = gameTicks() + maxMs;
    bool met = false;
    const bool alive = guarded([&] {
        while (!(met = pred())) {
            // This check catches a deadline passed between passes. It returns normally, so the
            // harness can go on running afterwards. A deadline passed at a poll inside a pass
            // throws instead, and stops the harness for good.
            if (gameTicks() > gDeadline) {
                timedOut_ = true;
                return;
            }
            if (beforePass) beforePass();
            runLoopPass(*game_);
        }
    });
    // Both are needed: the game may end during a pass, or time may run out with the condition
    // still unmet.
    return alive && met;
}

bool Harness::runUntilInside(const std::function<bool()>& pred, uint32_t maxMs) {
    gDeadline = gameTicks() + maxMs;
    gInsidePred = &pred;
    // The loop has no exit of its own; only an exception from an observer or a process hook leaves
    // it.
    guarded([&] {
        for (;;)
            runLoopPass(*game_);
    });
    gInsidePred = nullptr;
    return stopped_ && !timedOut_;
}

void Harness::raiseAt(int sig, uint32_t at) {
    // There is one slot, so a second call replaces a signal that has not been raised yet.
    gScheduledSignal = sig;
    gSignalAt = at;
}

uint32_t Harness::signalRaisedAt() const {
    return gSignalRaisedAt;
}

void Harness::watchPolls(std::function<void()> watcher) {
    gWatcher = std::move(watcher);
}

void Harness::watchSleeps(std::function<void()> watcher) {
    gSleepWatcher = std::move(watcher);
}

bool Harness::call(const std::function<void()>& body, uint32_t maxMs) {
    gDeadline = gameTicks() + maxMs;
    return guarded(body);
}

// Reads three bytes per pixel, so it holds only for a 24-bit screen, and the coordinates must lie
// inside it.
uint32_t Harness::pixel(int x, int y) {
    SDL_Surface* s = screen();
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
    const uint32_t raw = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                         static_cast<uint32_t>(p[2]) << 16;
    Uint8 r, g, b;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}
