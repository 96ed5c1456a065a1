// The pad as the menus and the name entry read it: in cycles of 160 ms, a held button repeating
// its action every cycle until it is released.
#pragma once

#include <SDL/SDL.h>

#include <bitset>
#include <functional>

class PadCycle {
  public:
    // Reads one cycle: one poll, the wait, then every waiting event. Returns true with the
    // button press to act on: the press that is the last event of the cycle, the press of the
    // button whose release is the last event when that button was pressed in the same cycle
    // (a tap, acted on once), or, in a cycle that polled nothing, the press acted on in the
    // cycle before while it is still held. A key typed on the desktop's name entry
    // (pad_event.h) is returned as a press that is not held.
    // `seen`, when given, is shown every event of the cycle in order, for screens that follow
    // buttons held together.
    bool read(SDL_Event& press, const std::function<void(const SDL_Event&)>& seen = {});

  private:
    SDL_Event held_{};
    bool holding_ = false;
    // Buttons pressed in this cycle.
    std::bitset<256> pressedInCycle_;
};
