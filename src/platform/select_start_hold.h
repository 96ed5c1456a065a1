// SELECT and START held together for a second: how a game is left from any screen on the Linux
// handhelds that the SDL 2 packages run on, whatever their pad.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

class SelectStartHold {
  public:
    static constexpr uint32_t kHoldMs = 1000;

    // Takes an event the poll returns: only the pad's SELECT and START, pressed or let go, count.
    void see(const SDL_Event& event, uint32_t now);

    // True once SELECT and START have both been held, together, for kHoldMs.
    bool due(uint32_t now) const;

    // Forgets what is held (the way out was taken, or the input starts afresh).
    void reset() { *this = SelectStartHold{}; }

  private:
    bool select_ = false;
    bool start_ = false;
    uint32_t since_ = 0;  // when the second of the two was pressed
};
