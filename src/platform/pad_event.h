// A press or release of a pad button as the handheld's joystick 0 reports it, and a key typed on
// the desktop's name entry.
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

// The keys the name entry takes typed on the desktop's keyboard: a letter or a space spelt at
// the cursor, Return confirming, Escape quitting.
namespace TypedKey {
constexpr char Confirm = '\r';
constexpr char Quit = '\x1b';
}  // namespace TypedKey

inline bool isTypedKey(char c) {
    return (c >= 'A' && c <= 'Z') || c == ' ' || c == TypedKey::Confirm || c == TypedKey::Quit;
}

// A typed key travels as a user event, recorded and replayed like the pad's.
inline SDL_Event typedKeyEvent(char key) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.type = SDL_USEREVENT;
    e.user.code = key;
    return e;
}

// The key an event typed, or 0 when it is no typed key.
inline char typedKeyOf(const SDL_Event& e) {
    if (e.type != SDL_USEREVENT) return 0;
    const auto key = static_cast<char>(e.user.code);
    return isTypedKey(key) ? key : 0;
}
