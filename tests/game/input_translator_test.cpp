// The keyboard and gamepad stand-ins for the pad.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/input_translator.h"
#include "platform/pad.h"
#include "platform/pad_event.h"

namespace {

// SDL_Event is a union whose members each begin with the type, so both assignments write the same
// place. The rest stays zero: no modifiers and no Unicode value, leaving the key symbol alone to
// decide the result.
SDL_Event keyEvent(SDLKey sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event controllerButton(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.type = e.type;
    e.jbutton.button = button;
    return e;
}

// The value is the raw SDL reading, from -32768 to 32767, with negative meaning left or up.
SDL_Event axis(uint8_t which, int16_t value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = which;
    e.jaxis.value = value;
    return e;
}

// The pad events queued so far, as "+n" for a press and "-n" for a release.
std::string drain(InputTranslator& t) {
    // Empties the queue, so a second call shows only what was queued or let through since. Order
    // is kept, which lets the tests check sequences as well as sets.
    std::string out;
    SDL_Event e;
    while (t.next(&e)) {
        if (!out.empty()) out += ' ';
        if (e.type == SDL_JOYBUTTONDOWN) {
            out += '+';
            out += std::to_string(e.jbutton.button);
        } else if (e.type == SDL_JOYBUTTONUP) {
            out += '-';
            out += std::to_string(e.jbutton.button);
        } else if (const char key = typedKeyOf(e)) {
            // The key is written as a number: Return shows as "type 13" and the Q key as "type
            // 81", the code of the capital letter.
            out += "type ";
            out += std::to_string(key);
        } else {
            // Anything else is shown by its SDL type, so an unexpected event makes a comparison
            // fail instead of vanishing.
            out += '?';
            out += std::to_string(e.type);
        }
    }
    return out;
}

TEST(KeyboardPad, KeysMapToTheirPadButtons) {
    // No screen is set here, so these are the mappings a new translator starts with. Several keys
    // may share a button, as Escape, P, Tab and Backspace share 9. An empty string means the key
    // yields nothing.
    const struct {
        SDLKey key;
        const char* events;
    } cases[] = {
        {SDLK_UP, "+0 -0"},         {SDLK_LEFT, "+2 -2"},      {SDLK_DOWN, "+4 -4"},
        {SDLK_RIGHT, "+6 -6"},      {SDLK_KP8, "+0 -0"},       {SDLK_KP7, "+1 -1"},
        {SDLK_KP1, "+3 -3"},        {SDLK_KP3, "+5 -5"},       {SDLK_KP9, "+7 -7"},
        {SDLK_RETURN, "+8 -8"},     {SDLK_BACKSPACE, "+9 -9"}, {SDLK_TAB, "+9 -9"},
        {SDLK_l, "+10 -10"},        {SDLK_r, "+11 -11"},       {SDLK_a, "+12 -12"},
        {SDLK_SPACE, "+12 -12"},    {SDLK_b, "+13 -13"},       {SDLK_y, "+14 -14"},
        {SDLK_x, "+15 -15"},        {SDLK_LSHIFT, "+15 -15"},  {SDLK_ESCAPE, "+9 -9"},
        {SDLK_EQUALS, "+16 -16"},   {SDLK_KP_PLUS, "+16 -16"}, {SDLK_MINUS, "+17 -17"},
        {SDLK_KP_MINUS, "+17 -17"}, {SDLK_p, "+9 -9"},         {SDLK_q, ""},
    };
    for (const auto& c : cases) {
        // A new translator for each row, so no held key or queued event carries over.
        InputTranslator t;
        t.feed(keyEvent(c.key, true));
        t.feed(keyEvent(c.key, false));
        EXPECT_EQ(drain(t), c.events) << "key " << c.key;
    }
}

TEST(KeyboardPad, KeysFitTheScreenShown) {
    // The same key changes meaning with the screen: Escape is button 9 in play, 15 in a menu,
    // nothing in the pause menu and a typed 27 on the name entry.
    const struct {
        InputScreen screen;
        SDLKey key;
        const char* events;
    } cases[] = {
        // Menus: arrows move, Return and Space choose (B), Escape and Backspace back out (X).
        {InputScreen::Menu, SDLK_UP, "+0 -0"},
        {InputScreen::Menu, SDLK_RETURN, "+13 -13"},
        {InputScreen::Menu, SDLK_KP_ENTER, "+13 -13"},
        {InputScreen::Menu, SDLK_SPACE, "+13 -13"},
        {InputScreen::Menu, SDLK_ESCAPE, "+15 -15"},
        {InputScreen::Menu, SDLK_BACKSPACE, "+15 -15"},
        {InputScreen::Menu, SDLK_TAB, ""},
        {InputScreen::Menu, SDLK_y, "+14 -14"},
        {InputScreen::Menu, SDLK_MINUS, "+17 -17"},
        // The main menu of a paused game: the keys that pause do not also end the game.
        {InputScreen::PauseMenu, SDLK_ESCAPE, ""},
        {InputScreen::PauseMenu, SDLK_BACKSPACE, ""},
        {InputScreen::PauseMenu, SDLK_x, "+15 -15"},
        {InputScreen::PauseMenu, SDLK_RETURN, "+13 -13"},
        // The name entry: arrows and volume are held as on the pad, typed keys are steps.
        {InputScreen::NameEntry, SDLK_DOWN, "+4 -4"},
        {InputScreen::NameEntry, SDLK_EQUALS, "+16 -16"},
        {InputScreen::NameEntry, SDLK_BACKSPACE, "+2 -2"},
        {InputScreen::NameEntry, SDLK_RETURN, "type 13"},
        {InputScreen::NameEntry, SDLK_ESCAPE, "type 27"},
        {InputScreen::NameEntry, SDLK_q, "type 81"},
        {InputScreen::NameEntry, SDLK_SPACE, "type 32"},
        {InputScreen::NameEntry, SDLK_TAB, ""},
    };
    for (const auto& c : cases) {
        InputTranslator t;
        // The screen must be set before the press, since the press is what picks the button.
        t.setScreen(c.screen);
        t.feed(keyEvent(c.key, true));
        t.feed(keyEvent(c.key, false));
        EXPECT_EQ(drain(t), c.events) << "screen " << int(c.screen) << " key " << c.key;
    }
}

// The release must name the button that the press gave, not the one the new screen would give.
// Otherwise 9 would stay down for good and 15 would come up without having gone down.
TEST(KeyboardPad, AKeyHeldAcrossScreensReleasesWhatItPressed) {
    InputTranslator t;
    t.feed(keyEvent(SDLK_ESCAPE, true));  // pauses in play
    t.setScreen(InputScreen::Menu);
    t.feed(keyEvent(SDLK_ESCAPE, false));
    EXPECT_EQ(drain(t), "+9 -9");
    t.feed(keyEvent(SDLK_ESCAPE, true));  // backs out of a menu
    t.setScreen(InputScreen::Play);
    t.feed(keyEvent(SDLK_ESCAPE, false));
    EXPECT_EQ(drain(t), "+15 -15");
}

TEST(KeyboardPad, TypedKeysBecomeOneNameEntryStepPerCycle) {
    InputTranslator t;
    t.setScreen(InputScreen::NameEntry);
    // All five keys are down and up again before the first poll, so their steps have to wait in a
    // queue.
    for (SDLKey key : {SDLK_b, SDLK_SPACE, SDLK_BACKSPACE, SDLK_z, SDLK_RETURN}) {
        t.feed(keyEvent(key, true));
        t.feed(keyEvent(key, false));
    }
    // Played as the name entry would: one step in each cycle, each cycle ending with an empty
    // poll. A letter is one typed key, however far it is from the letter under the cursor.
    std::vector<std::string> steps;
    // Ten cycles are twice what five steps need. The loop stops at the first empty cycle, while a
    // repeated step would lengthen the list and fail the comparison.
    for (int cycle = 0; cycle < 10; ++cycle) {
        t.noteEmptyPoll();
        const std::string events = drain(t);
        if (events.empty()) break;
        // Draining again without noteEmptyPoll must give nothing: that call is what lets the next
        // step out.
        EXPECT_EQ(drain(t), "") << "no second step before the cycle ends";
        steps.push_back(events);
    }
    EXPECT_EQ(steps,
              (std::vector<std::string>{"type 66", "type 32", "+2 -2", "type 90", "type 13"}));
    t.setScreen(InputScreen::Play);
}

TEST(KeyboardPad, LeavingTheNameEntryDropsTheStepsNotTaken) {
    InputTranslator t;
    t.setScreen(InputScreen::NameEntry);
    t.feed(keyEvent(SDLK_RETURN, true));
    // A second Return without a release between. One step is taken below, and whatever is still
    // waiting must not reach play as a stray confirm.
    t.feed(keyEvent(SDLK_RETURN, true));
    t.noteEmptyPoll();
    EXPECT_EQ(drain(t), "type 13");
    t.setScreen(InputScreen::Play);
    t.noteEmptyPoll();
    EXPECT_EQ(drain(t), "");
}

// The pad's rule is that letting go of any direction stops the truck, so a direction still held
// has to be pressed afresh.
TEST(KeyboardPad, TwoArrowsGiveBothDirectionsAndTheHeldOneKeepsDriving) {
    InputTranslator t;
    t.feed(keyEvent(SDLK_UP, true));
    t.feed(keyEvent(SDLK_LEFT, true));
    EXPECT_EQ(drain(t), "+0 +2");
    // Releasing left stops the drive, so up, still held, is pressed again.
    t.feed(keyEvent(SDLK_LEFT, false));
    // Button 0 goes down a second time with no release before it; the order matters, as the stop
    // must come before the new press.
    EXPECT_EQ(drain(t), "-2 +0");
    t.feed(keyEvent(SDLK_UP, false));
    EXPECT_EQ(drain(t), "-0");
}

// A button is down while at least one of its keys is. Space coming up sends nothing because A
// still holds 12, and only the last release gives "-12".
TEST(KeyboardPad, TwoKeysForOneButtonPressAndReleaseItOnce) {
    InputTranslator t;
    t.feed(keyEvent(SDLK_SPACE, true));
    t.feed(keyEvent(SDLK_a, true));
    t.feed(keyEvent(SDLK_SPACE, false));
    EXPECT_EQ(drain(t), "+12");
    t.feed(keyEvent(SDLK_a, false));
    EXPECT_EQ(drain(t), "-12");
    t.feed(keyEvent(SDLK_a, false));  // a stray release changes nothing
    EXPECT_EQ(drain(t), "");
}

// The left number is the controller's and the right ones are the pad's, so controller 0 comes out
// as 12. Button 5 is deliberately silent.
TEST(GamepadPad, ControllerButtonsMapByName) {
    const struct {
        uint8_t button;
        const char* events;
    } cases[] = {{0, "+12 -12"}, {1, "+13 -13"}, {2, "+15 -15"}, {3, "+14 -14"}, {4, "+9 -9"},
                 {5, ""},        {6, "+8 -8"},   {7, "+18 -18"}, {9, "+10 -10"}, {10, "+11 -11"},
                 {11, "+0 -0"},  {12, "+4 -4"},  {13, "+2 -2"},  {14, "+6 -6"}};
    for (const auto& c : cases) {
        InputTranslator t;
        t.feed(controllerButton(c.button, true));
        t.feed(controllerButton(c.button, false));
        EXPECT_EQ(drain(t), c.events) << "button " << int(c.button);
    }
}

TEST(GamepadPad, StickAndPadShareTheDirections) {
    InputTranslator t;
    t.feed(axis(0, -30000));             // stick left
    t.feed(axis(0, -31000));             // still left: nothing new
    t.feed(controllerButton(13, true));  // d-pad left too
    EXPECT_EQ(drain(t), "+2");
    // The stick is centred but the d-pad still holds left, so no release may go out yet.
    t.feed(axis(0, 0));
    EXPECT_EQ(drain(t), "");
    t.feed(controllerButton(13, false));
    EXPECT_EQ(drain(t), "-2");
    // 20000 counts as a push and 5000 as rest, so the threshold lies somewhere between them.
    t.feed(axis(1, 20000));  // stick down
    t.feed(axis(1, 5000));   // back in the dead zone
    EXPECT_EQ(drain(t), "+4 -4");
}

TEST(GamepadPad, HatGivesDiagonalsAsTwoDirections) {
    InputTranslator t;
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    // SDL_HAT_RIGHTUP is the right and up bits together, and one hat event therefore yields two
    // presses, up first.
    e.jhat.value = SDL_HAT_RIGHTUP;
    t.feed(e);
    EXPECT_EQ(drain(t), "+0 +6");
    e.jhat.value = SDL_HAT_CENTERED;
    t.feed(e);
    // The directions are let go one after the other. When up is released right still counts as
    // held, so it is pressed again and then released in its turn.
    EXPECT_EQ(drain(t), "-0 +6 -6");
}

TEST(KeyboardPad, OtherEventsPassThrough) {
    InputTranslator t;
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    t.feed(e);
    // The += returns the temporary string, which lives until the comparison is done.
    EXPECT_EQ(drain(t), std::string("?") += std::to_string(SDL_ACTIVEEVENT));
}

}  // namespace
