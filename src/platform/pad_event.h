// A press or release of a pad button as the handheld's joystick 0 reports it.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

inline SDL_Event padButtonEvent(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.type = e.type;
    e.jbutton.which = 0;
    e.jbutton.button = button;
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}
