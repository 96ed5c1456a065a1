// The pad as the menus and the name entry read it: in cycles of 160 ms, a held button repeating
// its action every cycle until it is released.
#pragma once

#include <SDL/SDL.h>

#include <functional>

class PadCycle {
  public:
    // Reads one cycle: one poll, the wait, then every waiting event. Returns true with the
    // button press to act on: the last press of the cycle, or, in a cycle that polled nothing,
    // the press still held from before. `seen`, when given, is shown every event of the cycle
    // in order, for screens that follow buttons held together.
    bool read(SDL_Event& press, const std::function<void(const SDL_Event&)>& seen = {});

  private:
    SDL_Event held_{};
    bool holding_ = false;
};
