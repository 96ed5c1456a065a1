// The one event poll: signals, window close, fullscreen, the hold while the player is away,
// desktop input translation, the wording of the help texts, scripts.
#include "platform/events.h"

#include <vector>

#include "platform/clock.h"
#include "platform/diag.h"
#include "platform/hold.h"
#include "platform/input_translator.h"
#include "platform/pad_event.h"
#include "platform/select_start_hold.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "platform/wording.h"

namespace {

struct ScriptEntry {
    uint32_t at;
    SDL_Event event;
    bool device;
};

InputTranslator gTranslator;
void (*gQuitAction)() = nullptr;
void (*gObserver)() = nullptr;
void (*gRecorder)(uint64_t, const SDL_Event&) = nullptr;
uint64_t gPolls = 0;
const Replay* gReplay = nullptr;
size_t gReplayNext = 0;
std::vector<ScriptEntry> gScript;
size_t gScriptNext = 0;
SelectStartHold gWayOutHold;

// The handheld packages' way out: SELECT and START held together for a second leave the game
// from any screen, as the window's close does on the desktop. Only the player's own pad counts,
// never a recording, so the desktop, the browser, the handheld's own build and every kept run
// are as they were.
void leaveOnWayOutHold() {
#ifdef SAUCER_HANDHELD_ZIPS
    if (!gWayOutHold.due(gameTicks()) || gQuitAction == nullptr) return;
    gWayOutHold.reset();
    diag("saucer-range: SELECT and START held: leaving the game\n");
    gQuitAction();
#endif
}

bool isFullscreenToggle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    const SDLKey key = e.key.keysym.sym;
    return key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0);
}

bool isFullscreenKeyRelease(const SDL_Event& e) {
    if (e.type != SDL_KEYUP) return false;
    const SDLKey key = e.key.keysym.sym;
    return key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0);
}

// The next event from its source: SDL's queue, or the script on virtual time.
bool nextSourceEvent(SDL_Event* event, bool* device) {
    if (!virtualTimeInUse()) {
        if (SDL_PollEvent(event) == 0) return false;
#ifdef SAUCER_HANDHELD
        // On the handheld joystick 0 is the pad itself.
        const uint8_t t = event->type;
        *device = !(t == SDL_JOYBUTTONDOWN || t == SDL_JOYBUTTONUP || t == SDL_JOYAXISMOTION ||
                    t == SDL_JOYHATMOTION);
#else
        *device = true;
#endif
        return true;
    }
    if (gScriptNext >= gScript.size() || gScript[gScriptNext].at > gameTicks()) return false;
    *event = gScript[gScriptNext].event;
    *device = gScript[gScriptNext].device;
    ++gScriptNext;
    return true;
}

void script(uint32_t at, const SDL_Event& event, bool device) {
    // Keep the script in time order; events at the same time keep the order they were given.
    auto pos = gScript.end();
    while (pos != gScript.begin() + static_cast<long>(gScriptNext) && (pos - 1)->at > at)
        --pos;
    gScript.insert(pos, ScriptEntry{at, event, device});
}

#ifndef SAUCER_HANDHELD
// How often a held game looks for the player's return.
constexpr uint32_t kHoldSliceMs = 20;

// The player is away: the game is held until the press that brings them back, which is theirs
// alone. Meanwhile a window close, a signal and the fullscreen keys act as ever, and with
// `readInput` the releases and sticks met go on to the pad (a key let go while away is let go).
void holdWhileAway(bool readInput) {
    beginHold();
    for (;;) {
        actOnPendingSignal();
        SDL_Event raw{};
        bool device = false;
        if (!nextSourceEvent(&raw, &device)) {
            gameDelay(kHoldSliceMs);
            continue;
        }
        if (raw.type == SDL_QUIT && gQuitAction) gQuitAction();
        if (isFullscreenToggle(raw)) {
            toggleFullscreen();
        } else if (raw.type == SDL_VIDEOEXPOSE || raw.type == SDL_ACTIVEEVENT) {
            presentAgain();
        } else if (device && !isFullscreenKeyRelease(raw)) {
            if (readInput) noteLiveInput(raw);
            if (bringsPlayerBack(raw)) break;
            if (readInput) gTranslator.feed(raw);
        }
    }
    endHold();
}
#endif

// A change of the texts' wording taken from the poll: shown, and recorded at its poll.
bool tookWording(uint64_t poll, const SDL_Event& event) {
    Wording w;
    if (!wordingOfEvent(event, w)) return false;
    showWording(w);
    if (gRecorder) gRecorder(poll, event);
    return true;
}

// While a recording plays, the pad is not read: only a window close, a fullscreen toggle or the
// player going away is taken from the real queue (the recording's own losses of focus and quit
// events stand in for the window's). The recording's changes of wording are shown at their polls.
int replayPoll(uint64_t poll, SDL_Event* event) {
    actOnPendingSignal();
    if (gObserver) gObserver();
    SDL_Event raw;
    while (!virtualTimeInUse() && SDL_PollEvent(&raw)) {
#ifndef SAUCER_HANDHELD
        if (raw.type == SDL_QUIT && gQuitAction) gQuitAction();
#endif
        if (isFullscreenToggle(raw)) toggleFullscreen();
#ifndef SAUCER_HANDHELD
        if (sendsPlayerAway(raw)) holdWhileAway(false);
#endif
    }
    for (; gReplayNext < gReplay->events.size() && gReplay->events[gReplayNext].poll == poll &&
           gReplay->events[gReplayNext].wordingSet;
         ++gReplayNext) {
        showRecordedWording(gReplay->events[gReplayNext].wording);
        if (gRecorder) gRecorder(poll, wordingEvent(gReplay->events[gReplayNext].wording));
    }
    if (gReplayNext == gReplay->events.size()) return 0;
    const ReplayEvent& next = gReplay->events[gReplayNext];
    if (next.poll != poll) {
        if (virtualTimeInUse()) advanceVirtualTime(1);
        return 0;
    }
    ++gReplayNext;
    *event = SDL_Event{};
    if (next.focusLost) {
        event->type = SDL_ACTIVEEVENT;
        event->active.type = SDL_ACTIVEEVENT;
        event->active.gain = 0;
        event->active.state = SDL_APPINPUTFOCUS;
        if (gRecorder) gRecorder(poll, *event);
        return 1;
    }
    if (next.quit) {
        event->type = SDL_QUIT;
        event->quit.type = SDL_QUIT;
    } else {
        *event =
            next.typed != 0 ? typedKeyEvent(next.typed) : padButtonEvent(next.button, next.pressed);
    }
    if (gRecorder) gRecorder(poll, *event);
    return 1;
}

}  // namespace

int pollEvent(SDL_Event* event) {
    const uint64_t poll = gPolls++;
    if (gReplay && gReplayNext < gReplay->events.size()) return replayPoll(poll, event);
    Wording asked;
    if (wordingToSend(asked)) gTranslator.feedPad(wordingEvent(asked));
    for (;;) {
        actOnPendingSignal();
        leaveOnWayOutHold();
        if (gObserver) gObserver();
        if (gTranslator.next(event)) {
            if (tookWording(poll, *event)) continue;
            gWayOutHold.see(*event, gameTicks());
            if (gRecorder) gRecorder(poll, *event);
            return 1;
        }
        SDL_Event raw{};
        bool device = false;
        if (!nextSourceEvent(&raw, &device)) {
            // On virtual time an empty poll takes a millisecond, so a screen that polls
            // without sleeping still moves time on towards the next scripted event.
            if (virtualTimeInUse()) advanceVirtualTime(1);
            gTranslator.noteEmptyPoll();
            return 0;
        }
#ifndef SAUCER_HANDHELD
        // Closing the desktop's window leaves from any screen. The handheld's quit event goes
        // to the screen that polls, which reads it as the game's rules say.
        if (raw.type == SDL_QUIT && gQuitAction) {
            gQuitAction();
            continue;
        }
#endif
        if (isFullscreenToggle(raw)) {
            toggleFullscreen();
            continue;
        }
        if (isFullscreenKeyRelease(raw)) continue;
        // A window shown, uncovered or given the focus again shows the picture again: a
        // waiting screen does not redraw by itself.
        if (raw.type == SDL_VIDEOEXPOSE) {
            presentAgain();
            continue;
        }
        if (raw.type == SDL_ACTIVEEVENT && raw.active.gain != 0) presentAgain();
#ifndef SAUCER_HANDHELD
        if (sendsPlayerAway(raw)) {
            holdWhileAway(true);
            continue;
        }
#endif
        if (device) {
            // A change of wording goes before the input that asked for it.
            noteLiveInput(raw);
            if (wordingToSend(asked)) gTranslator.feedPad(wordingEvent(asked));
            gTranslator.feed(raw);
        } else {
            gTranslator.feedPad(raw);
        }
    }
}

bool isFocusLoss(const SDL_Event& event) {
    return event.type == SDL_ACTIVEEVENT && event.active.gain == 0 &&
           (event.active.state & SDL_APPINPUTFOCUS) != 0;
}

void setInputScreen(InputScreen screen) {
    gTranslator.setScreen(screen);
}

InputScreen inputScreen() {
    return gTranslator.screen();
}

void setQuitAction(void (*action)()) {
    gQuitAction = action;
}

void setPollObserver(void (*observer)()) {
    gObserver = observer;
}

void setPollRecorder(void (*recorder)(uint64_t poll, const SDL_Event& event)) {
    gRecorder = recorder;
}

uint64_t pollCount() {
    return gPolls;
}

void replayFrom(const Replay* replay) {
    gReplay = replay;
    gReplayNext = 0;
}

bool replayRanOut(uint64_t& lastEventPoll) {
    if (gReplay == nullptr || gReplayNext < gReplay->events.size()) return false;
    lastEventPoll = gReplay->events.empty() ? 0 : gReplay->events.back().poll;
    return true;
}

void scriptPadEvent(uint32_t at, const SDL_Event& event) {
    script(at, event, false);
}

void scriptDeviceEvent(uint32_t at, const SDL_Event& event) {
    script(at, event, true);
}

void clearScript() {
    // The memory goes too: a long run's script must not look like the game's own growth.
    std::vector<ScriptEntry>().swap(gScript);
    gScriptNext = 0;
}

uint32_t scriptEnd() {
    return gScriptNext < gScript.size() ? gScript.back().at : 0;
}

void resetInput() {
    gTranslator.reset();
    gWayOutHold.reset();
    resetWording();
    clearScript();
    gPolls = 0;
    gReplay = nullptr;
    gReplayNext = 0;
}

void drainEvents() {
    SDL_Event e;
    while (pollEvent(&e)) {
    }
}
