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

  private:
    void feedKey(const SDL_KeyboardEvent& key);
    void feedControllerButton(uint8_t button, bool down);
    void feedAxis(uint8_t axis, int16_t value);
    void feedHat(uint8_t value);
    void apply(const KeyBinding& binding, bool down);

    void holdButton(int button, bool down);
    void holdDir(StickDir dir, bool down);
    void setDirSource(std::array<bool, 4>& source, StickDir dir, bool held);
    void pushButton(uint8_t button, bool down);
    void push(const SDL_Event& event);

    std::array<uint8_t, Pad::ButtonCount> buttonHolds_{};
    std::array<uint8_t, 4> dirHolds_{};
    std::array<bool, 4> stickHeld_{};
    std::array<bool, 4> hatHeld_{};

    // A small ring of translated events; one desktop event yields at most a few.
    static constexpr int kQueueSize = 32;
    std::array<SDL_Event, kQueueSize> queue_{};
    int head_ = 0;
    int count_ = 0;
};
