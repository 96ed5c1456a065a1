// Turns keyboard and gamepad events into the pad's button events, so that every screen of the
// game reads the pad exactly as on the handheld.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>

#include "platform/input_map.h"
#include "platform/pad.h"

class InputTranslator {
  public:
    // Takes one event from a desktop device; queues the pad events it stands for.
    // Events of other kinds (quit, focus, ...) are queued unchanged; unmapped keys are dropped.
    void feed(const SDL_Event& event);

    // Queues a pad event as it is (the handheld's own pad, scripts and replays).
    void feedPad(const SDL_Event& event) { push(event); }

    // Takes the next queued event; false when none is queued.
    bool next(SDL_Event* event);

    // Forgets every held control (a new game session, or tests).
    void reset();

    // What the game shows now, which decides what a key means. A key keeps the meaning it was
    // pressed with until it is released. Leaving the name entry drops the steps not yet taken.
    void setScreen(InputScreen screen);
    InputScreen screen() const { return screen_; }

    // The poll found nothing waiting. The name entry acts on the last event of each of its
    // cycles, and a cycle ends with an empty poll, so a typed step is handed out only at a poll
    // right after an empty one: one step to a cycle, never after another event in it.
    void noteEmptyPoll() { stepAllowed_ = true; }

  private:
    void feedKey(const SDL_KeyboardEvent& key);
    void feedControllerButton(uint8_t button, bool down);
    void feedAxis(uint8_t axis, int16_t value);
    void feedHat(uint8_t value);
    void apply(const KeyBinding& binding, bool down);
    void queueStep(const KeyBinding& binding);
    bool takeStep();

    void holdButton(int button, bool down);
    void holdDir(StickDir dir, bool down);
    void setDirSource(std::array<bool, 4>& source, StickDir dir, bool held);
    void pushButton(uint8_t button, bool down);
    void push(const SDL_Event& event);

    std::array<uint8_t, Pad::ButtonCount> buttonHolds_{};
    std::array<uint8_t, 4> dirHolds_{};
    std::array<bool, 4> stickHeld_{};
    std::array<bool, 4> hatHeld_{};

    InputScreen screen_ = InputScreen::Play;
    // What each key down now was pressed as, so that its release lets go of the same control.
    std::array<KeyBinding, SDLK_LAST> keysDown_{};

    // Typed steps of the name entry waiting for their cycle: a typed key, or a pad button to
    // tap. A typed line longer than the ring loses its end.
    static constexpr int kStepQueueSize = 32;
    std::array<KeyBinding, kStepQueueSize> steps_{};
    int stepHead_ = 0;
    int stepCount_ = 0;
    bool stepAllowed_ = true;

    // A small ring of translated events; one desktop event yields at most a few.
    static constexpr int kQueueSize = 32;
    std::array<SDL_Event, kQueueSize> queue_{};
    int head_ = 0;
    int count_ = 0;
};
