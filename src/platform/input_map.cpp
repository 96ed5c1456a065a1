// The keyboard and gamepad maps of the desktop build.
#include "platform/input_map.h"

#include "platform/pad.h"
#include "platform/pad_event.h"

namespace {

// Maps SDL key symbols and gamepad button numbers to KeyBinding values, keeping no state between
// calls. bindingForKey first asks the table shared by every screen, then the table of the screen
// given. A binding names one control at most: a direction, a held button, a typed character or a
// tapped button. An empty one marks an unmapped key. The input translator reads which field is set
// to choose between holding a control and queueing a name-entry step, so a new entry should fill
// just one.
constexpr KeyBinding held(uint8_t button) {
    return {StickDir::None, button, 0, -1};
}
// The button goes in the last field, so the translator queues a press and release together and the
// key's own release has no effect.
constexpr KeyBinding tap(uint8_t button) {
    return {StickDir::None, -1, 0, button};
}
// The character must not be 0, which in this field means that nothing is typed.
constexpr KeyBinding typed(char key) {
    return {StickDir::None, -1, key, -1};
}

// The stick and the volume buttons mean the same on every screen.
bool commonBinding(SDLKey key, KeyBinding& out) {
    // On false, `out` is left untouched and the caller goes on to the screen's own table.
    switch (key) {
        case SDLK_UP:
        case SDLK_KP8:
            out = {StickDir::Up};
            return true;
        case SDLK_DOWN:
        case SDLK_KP2:
            out = {StickDir::Down};
            return true;
        case SDLK_LEFT:
        case SDLK_KP4:
            out = {StickDir::Left};
            return true;
        case SDLK_RIGHT:
        case SDLK_KP6:
            out = {StickDir::Right};
            return true;
        // The keypad's corners are held as diagonal buttons of their own, not as two directions.
        // The translator counts them with the buttons, so releasing one does not press the held
        // directions again.
        case SDLK_KP7:
            out = held(Pad::UpLeft);
            return true;
        case SDLK_KP9:
            out = held(Pad::UpRight);
            return true;
        case SDLK_KP1:
            out = held(Pad::DownLeft);
            return true;
        case SDLK_KP3:
            out = held(Pad::DownRight);
            return true;
        case SDLK_PLUS:
        // SDL 1.2 reports the key without Shift, so a keyboard with plus above equals sends
        // SDLK_EQUALS.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            out = held(Pad::VolumeUp);
            return true;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            out = held(Pad::VolumeDown);
            return true;
        default:
            return false;
    }
}

// The letters named after the pad's buttons, for players who know the handheld.
KeyBinding padLetter(SDLKey key) {
    // The last resort of the play and menu tables; an empty binding from here means that the key
    // does nothing.
    switch (key) {
        case SDLK_a:
            return held(Pad::A);
        case SDLK_b:
            return held(Pad::B);
        case SDLK_x:
            return held(Pad::X);
        case SDLK_y:
            return held(Pad::Y);
        case SDLK_l:
            return held(Pad::L);
        case SDLK_r:
            return held(Pad::R);
        default:
            return {};
    }
}

KeyBinding playBinding(SDLKey key) {
    switch (key) {
        case SDLK_SPACE:
            return held(Pad::A);
        case SDLK_LSHIFT:
            return held(Pad::X);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return held(Pad::Start);
        case SDLK_ESCAPE:
        case SDLK_p:
        case SDLK_BACKSPACE:
        case SDLK_TAB:
            return held(Pad::Select);
        default:
            return padLetter(key);
    }
}

// Return and Space choose (the pad's B), Escape and Backspace back out (X). In the main menu
// of a paused game they do nothing: one key too many must not end the game.
KeyBinding menuBinding(SDLKey key, bool paused) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return held(Pad::B);
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
            // Just these two keys go dead while paused. The letter X still reaches padLetter and
            // holds the pad's X, as the help line for that menu says.
            return paused ? KeyBinding{} : held(Pad::X);
        default:
            return padLetter(key);
    }
}

KeyBinding nameEntryBinding(SDLKey key) {
    // SDL's letter symbols run in alphabetical order, so SDLK_c is 2 past SDLK_a and gives 'A' + 2
    // = 'C'. Letters return here and so lose their pad meaning on this screen.
    if (key >= SDLK_a && key <= SDLK_z) return typed(static_cast<char>('A' + (key - SDLK_a)));
    switch (key) {
        case SDLK_SPACE:
            return typed(' ');
        case SDLK_BACKSPACE:
            // As a tap it joins the same queue as the letters, so a correction typed between two
            // letters is taken between them.
            return tap(Pad::Left);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return typed(TypedKey::Confirm);
        case SDLK_ESCAPE:
            return typed(TypedKey::Quit);
        default:
            return {};
    }
}

}  // namespace

KeyBinding bindingForKey(SDLKey key, InputScreen screen) {
    KeyBinding common;
    // The shared table wins on the name entry too: the arrows still move the stick there, and plus
    // and minus change the volume.
    if (commonBinding(key, common)) return common;
    switch (screen) {
        case InputScreen::Play:
            return playBinding(key);
        case InputScreen::Menu:
            return menuBinding(key, false);
        case InputScreen::PauseMenu:
            return menuBinding(key, true);
        case InputScreen::NameEntry:
            return nameEntryBinding(key);
    }
    // The switch returns for each named screen; this covers a value outside the enumeration.
    return {};
}

// Buttons 5 and 8, the guide button and the right stick's click in SDL2's order, have no case and
// give an empty binding, which the translator ignores.
KeyBinding bindingForControllerButton(int button) {
    // sdl12-compat numbers a game controller's buttons in SDL2's fixed order.
    switch (button) {
        case 0:  // A (bottom face button)
            return held(Pad::A);
        case 1:  // B
            return held(Pad::B);
        case 2:  // X
            return held(Pad::X);
        case 3:  // Y
            return held(Pad::Y);
        case 4:  // back
            return held(Pad::Select);
        case 6:  // start
            return held(Pad::Start);
        case 7:  // left stick click
            return held(Pad::Click);
        case 9:  // left shoulder
            return held(Pad::L);
        case 10:  // right shoulder
            return held(Pad::R);
        // The direction pad is bound as directions, so it shares its hold counts with the arrows
        // and the left stick: Up on two of them is a single press.
        case 11:
            return {StickDir::Up};
        case 12:
            return {StickDir::Down};
        case 13:
            return {StickDir::Left};
        case 14:
            return {StickDir::Right};
        default:
            return {};
    }
}

uint8_t padButtonFor(StickDir dir) {
    switch (dir) {
        case StickDir::Up:
            return Pad::Up;
        case StickDir::Down:
            return Pad::Down;
        case StickDir::Left:
            return Pad::Left;
        case StickDir::Right:
            return Pad::Right;
        case StickDir::None:
            break;
    }
    // None has no pad button, and Up is merely a value to return. Callers must rule None out
    // first, as the translator's apply does.
    return Pad::Up;
}

MenuHelp menuHelpLine(InputScreen screen) {
    constexpr const char* kPad = "Y UP  A DOWN  X ESCAPE  B SELECT";
#ifdef SAUCER_HANDHELD
    (void)screen;
    return {kPad, kPad};
#else
    // Screens other than the pause menu get the line with ESC. The strings are literals, so the
    // pointers stay valid after the return.
    return {screen == InputScreen::PauseMenu ? "ARROWS MOVE  RETURN OK  X QUITS"
                                             : "ARROWS MOVE  RETURN OK  ESC BACK",
            kPad};
#endif
}
