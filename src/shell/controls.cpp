// The pad during play.
#include "shell/controls.h"

#include "platform/events.h"
#include "platform/pad.h"
#include "rules/sound_port.h"
#include "rules/wave.h"

namespace {

void setBit(int16_t& bits, int16_t bit) {
    bits = static_cast<int16_t>(bits | bit);
}
void clearBit(int16_t& bits, int16_t bit) {
    // The complement has every other bit set, so only this command goes: steer 5 (Right and Up)
    // without Up (4) becomes 1.
    bits = static_cast<int16_t>(bits & ~bit);
}

// Pushing up against a held down cancels it; only a second push goes up.
void pushUp(int16_t& steer) {
    if (steer & Steer::Down) {
        clearBit(steer, Steer::Down);
    } else {
        setBit(steer, Steer::Up);
    }
}

// Mirror of pushUp: from steer 4 (Up) the first push gives 0 and the second gives 8 (Down).
void pushDown(int16_t& steer) {
    if (steer & Steer::Up) {
        clearBit(steer, Steer::Up);
    } else {
        setBit(steer, Steer::Down);
    }
}

// Left and right replace each other at once, with no cancelling push between: steer 1 becomes 2.
// The Up and Down bits are untouched.
void goLeft(int16_t& steer) {
    clearBit(steer, Steer::Right);
    setBit(steer, Steer::Left);
}

void goRight(int16_t& steer) {
    clearBit(steer, Steer::Left);
    setBit(steer, Steer::Right);
}

void press(World& w, uint8_t button) {
    int16_t& steer = w.guy.steer;
    switch (button) {
        case Pad::Up:
            pushUp(steer);
            w.moving = 1;
            break;
        case Pad::Down:
            pushDown(steer);
            w.moving = 1;
            break;
        case Pad::Left:
            goLeft(steer);
            w.moving = 1;
            break;
        case Pad::Right:
            goRight(steer);
            w.moving = 1;
            break;
        // Up is set outright here, but the right-hand diagonals go through pushUp and pushDown:
        // from steer 8, UpLeft gives 6, while UpRight only cancels Down and gives 1.
        case Pad::UpLeft:
            clearBit(steer, Steer::Down);
            setBit(steer, Steer::Up);
            goLeft(steer);
            w.moving = 1;
            break;
        case Pad::DownLeft:
            clearBit(steer, Steer::Up);
            setBit(steer, Steer::Down);
            goLeft(steer);
            w.moving = 1;
            break;
        case Pad::UpRight:
            goRight(steer);
            pushUp(steer);
            w.moving = 1;
            break;
        case Pad::DownRight:
            goRight(steer);
            pushDown(steer);
            w.moving = 1;
            break;
        // Only the state changes; pollControls goes on reading the queue, and the mother-ship pass
        // that called it still finishes its frame.
        case Pad::Select:
            w.gameState = GameState::MainMenu;
            break;
        case Pad::L:
        case Pad::R:
        case Pad::Y:
        case Pad::Click:
            // Turns the Guy round without touching steer; a dir other than Left becomes Left.
            w.guy.dir = w.guy.dir == Dir::Left ? Dir::Right : Dir::Left;
            break;
        case Pad::A:
            w.fireUp = 0;
            w.fireRequest = 1;
            break;
        case Pad::B:
            scatter(w);
            playSound(w, Sound::Scatter, 0);
            break;
        case Pad::X:
            w.guyBoost = 8;
            break;
        case Pad::VolumeUp:
            w.volumeStep = 4;
            break;
        case Pad::VolumeDown:
            w.volumeStep = -4;
            break;
        default:  // START and anything above the stick click
            break;
    }
}

void release(World& w, uint8_t button) {
    int16_t& steer = w.guy.steer;
    switch (button) {
        // A diagonal's release clears its vertical bit only; a Left or Right bit it set stays
        // until that button's own release or a push to the other side.
        case Pad::Up:
        case Pad::UpLeft:
        case Pad::UpRight:
            clearBit(steer, Steer::Up);
            w.moving = 0;
            break;
        case Pad::DownLeft:
        case Pad::Down:
        case Pad::DownRight:
            clearBit(steer, Steer::Down);
            w.moving = 0;
            break;
        case Pad::Left:
            clearBit(steer, Steer::Left);
            w.moving = 0;
            break;
        case Pad::Right:
            clearBit(steer, Steer::Right);
            w.moving = 0;
            break;
        // fireRequest is left as it is, so a press and release of A read in one poll still reach
        // throwFork in battlePass.
        case Pad::A:
            w.fireUp = 1;
            break;
        case Pad::X:
            w.guyBoost = 0;
            break;
        case Pad::VolumeUp:
        case Pad::VolumeDown:
            w.volumeStep = 0;
            break;
        default:
            break;
    }
}

}  // namespace

void applyPadButton(World& w, uint8_t button, bool pressed) {
    if (pressed) {
        press(w, button);
    } else {
        release(w, button);
    }
}

int pollControls(World& w) {
    SDL_Event event;
    // The queued events are applied in order before the caller goes on, so Up pressed and released
    // within one poll leaves its bit clear.
    while (pollEvent(&event)) {
        // A quit event that reaches play (the handheld's: the desktop leaves at once) ends this
        // frame's reading and is used up; play goes on and later events wait for the next frame.
        if (event.type == SDL_QUIT) return 1;
#ifdef SAUCER_HANDHELD
        // Skipping here keeps the focus test at the end of the chain from pausing the handheld.
        if (isFocusLoss(event)) continue;  // the handheld has no window to leave
#endif
        if (event.type == SDL_JOYBUTTONDOWN) {
            applyPadButton(w, event.jbutton.button, true);
        } else if (event.type == SDL_JOYBUTTONUP) {
            applyPadButton(w, event.jbutton.button, false);
        } else if (isFocusLoss(event)) {
            // A player who switches to another window is not playing: pause as SELECT does.
            w.gameState = GameState::MainMenu;
        }
    }
    // The queue ran dry. The mother-ship passes ignore this result, so a quit event does not cut
    // their frame short.
    return 0;
}
