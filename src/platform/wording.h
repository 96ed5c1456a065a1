// Which controls the game's help texts name: the keyboard's keys or the pad's buttons (the menus'
// help line, the news page and the name entry's picture). The desktop names its keys; a device
// with no keyboard, its pad; the browser's page, whichever the player used last. A change shown
// is part of a recorded run, so a replay shows the very screens the run showed.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

enum class Wording : uint8_t { Keys, Pad };

// How live input chooses the wording.
enum class WordingRule : uint8_t {
    Keys,       // the desktop: its keys, always
    Pad,        // a device with no keyboard: its pad, always
    LastInput,  // the page: the keys after a key, the pad after a pad button, a gamepad or a touch
};

// Data made for a device with no keyboard says so with this file; its help page and name entry
// name the pad under their usual names.
constexpr const char* NoKeyboardMarkerPath = "bmp/no-keyboard";

// The rule for this build and data, at start-up: the page follows the last input, data made for
// a device with no keyboard names the pad, anything else the keys.
WordingRule wordingRuleFor(bool noKeyboardData);
void setWordingRule(WordingRule rule);
WordingRule wordingRule();

// What the texts name now.
Wording wording();

// The picture that names the controls: the keys' (`keysPath`) or the pad's (`padPath`). Data made
// for a device with no keyboard has only the pad's, under the keys' name.
const char* wordedPicture(const char* keysPath, const char* padPath);

// --- For the event poll. A change travels as an event of its own between the input events,
// taking effect (and being recorded) where it stands; the screens never see it.
SDL_Event wordingEvent(Wording w);
bool wordingOfEvent(const SDL_Event& event, Wording& w);
// Shows the wording a change taken from the poll's live input carries.
void showWording(Wording w);
// Shows the wording a recording's change carries: live input asks again once the recording is over.
void showRecordedWording(Wording w);
// Live input from a desktop device: a key pressed means the keys, a pad's button or stick the pad.
void noteLiveInput(const SDL_Event& event);
// The wording live input asks for when it is not the one shown or on its way: true with `w`
// (then on its way).
bool wordingToSend(Wording& w);
// Back to the keys, as a run starts (tests start each run afresh).
void resetWording();
