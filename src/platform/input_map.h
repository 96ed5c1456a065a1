// Desktop stand-ins for the pad: which keyboard key or gamepad control is which pad control.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

// A held direction of the stick, as the four plain directions.
enum class StickDir : uint8_t { Up, Down, Left, Right, None };

// What the game is showing, which decides what a key means: keys act as the pad button that
// fits the screen (a gamepad keeps the pad's own meaning everywhere).
enum class InputScreen : uint8_t {
    Play,       // play, and the pictures and message screens that wait for a button
    Menu,       // the menus
    PauseMenu,  // the main menu while a game is paused: Escape does not end the game there
    NameEntry,  // the top-ten name entry: typed letters spell the name
};

// What a key stands for. A held key is a stick direction or a pad button, pressed while the key
// is down. A typed key is one step of the name entry: a letter (or a space) to spell at the
// cursor, Return or Escape (see pad_event.h), or one tap of a pad button (Backspace).
struct KeyBinding {
    StickDir dir = StickDir::None;
    int button = -1;     // a held pad button, or -1
    char typed = 0;      // typed: a key the name entry takes, or 0
    int tapButton = -1;  // typed: a pad button tapped once, or -1
};
KeyBinding bindingForKey(SDLKey key, InputScreen screen);

// Buttons of a gamepad in sdl12-compat's game-controller layout.
KeyBinding bindingForControllerButton(int button);

// The pad button of a plain stick direction.
uint8_t padButtonFor(StickDir dir);

// The help line at the foot of the menus, as the keys and as the pad name the controls (the
// handheld names its pad either way).
struct MenuHelp {
    const char* keys;
    const char* pad;
};
MenuHelp menuHelpLine(InputScreen screen);
