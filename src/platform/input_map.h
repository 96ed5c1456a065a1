// Desktop stand-ins for the pad: which keyboard key or gamepad control is which pad control.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

// A held direction of the stick, as the four plain directions.
enum class StickDir : uint8_t { Up, Down, Left, Right, None };

// What a keyboard key stands for: a stick direction, a pad button, or nothing (-1).
struct KeyBinding {
    StickDir dir = StickDir::None;
    int button = -1;
};
KeyBinding bindingForKey(SDLKey key);

// Buttons of a gamepad in sdl12-compat's game-controller layout.
KeyBinding bindingForControllerButton(int button);

// The pad button of a plain stick direction.
uint8_t padButtonFor(StickDir dir);
