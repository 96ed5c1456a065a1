// The one event poll that every frame and every waiting screen of the game uses.
//
// It acts on a pending signal before anything else, takes a window close (and in the handheld
// packages SELECT and START held together for a second) as a request to quit from any screen,
// toggles fullscreen on Alt+Enter or F11, and turns the desktop's keyboard and gamepad into the
// pad's button events. On virtual time (tests) the events come from a script; while a recording
// plays, from the recording.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "platform/input_map.h"
#include "platform/replay_file.h"

// Like SDL_PollEvent: 1 with *event filled, or 0 when no event is waiting.
int pollEvent(SDL_Event* event);

// The window lost the input focus (a desktop event; the handheld has no windows).
bool isFocusLoss(const SDL_Event& event);

// What the game shows now, which decides what each key means (see input_map.h).
void setInputScreen(InputScreen screen);
InputScreen inputScreen();

// What a window close does (the shell's exit path), and in the handheld packages SELECT and
// START held together for a second. It must not return.
void setQuitAction(void (*action)());

// Called at every poll before anything else (tests use it to stop a run at a chosen moment).
void setPollObserver(void (*observer)());

// Called with every event the poll returns and the number of that poll (recording of replays).
void setPollRecorder(void (*recorder)(uint64_t poll, const SDL_Event& event));

// How many polls have been made since the start (or the last resetInput()).
uint64_t pollCount();

// Feeds the poll from a recording instead of the pad (nullptr ends the replay). Once the
// recording runs out the pad takes over again.
void replayFrom(const Replay* replay);

// True once a recording has returned every one of its events, with the poll of its last event
// (0 for a recording with none); false while events remain or when no recording plays.
bool replayRanOut(uint64_t& lastEventPoll);

// Scripted input on virtual time. A pad event is delivered as it is; a device event (keyboard or
// gamepad) goes through the desktop translation first.
void scriptPadEvent(uint32_t at, const SDL_Event& event);
void scriptDeviceEvent(uint32_t at, const SDL_Event& event);
void clearScript();
// The virtual time of the last scripted event not yet delivered, or 0 when none is left.
uint32_t scriptEnd();

// Forgets queued events and held controls (tests start each run afresh).
void resetInput();

// Discards every event waiting now (the game's "discard every pending event").
void drainEvents();
