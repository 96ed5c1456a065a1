// The pad in 160 ms cycles.
#include "front/pad_cycle.h"

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/pad_event.h"

namespace {
constexpr uint32_t kCycleMs = 160;
}

// The last event of a cycle is the one acted on, with one mend for quick taps: when it is the
// release of a button pressed in the same cycle, the cycle acts on that button's press, once, so
// a tap shorter than a cycle is never lost; being up, the button does not repeat. Any other last
// event that is not a press (another button's release, any other event) acts on nothing and
// ends the repeat of a held button.
bool PadCycle::read(SDL_Event& press, const std::function<void(const SDL_Event&)>& seen) {
    bool polled = false;
    bool acting = false;   // the cycle's event to act on is a press
    bool repeats = false;  // and it is still held as the cycle ends
    pressedInCycle_.reset();
    SDL_Event event;
    auto take = [&](const SDL_Event& e) {
        polled = true;
        if (seen) seen(e);
        if (typedKeyOf(e) != 0) {
            // A key typed on the desktop's name entry acts once, as a tap does.
            press = e;
            acting = true;
            repeats = false;
        } else if (e.type == SDL_JOYBUTTONDOWN) {
            press = e;
            acting = true;
            repeats = true;
            pressedInCycle_.set(e.jbutton.button);
        } else if (e.type == SDL_JOYBUTTONUP && pressedInCycle_.test(e.jbutton.button)) {
            press = padButtonEvent(e.jbutton.button, true);
            press.jbutton.which = e.jbutton.which;
            acting = true;
            repeats = false;
        } else {
            acting = false;
            repeats = false;
        }
    };
    if (pollEvent(&event)) take(event);
    gameDelay(kCycleMs);
    while (pollEvent(&event))
        take(event);

    if (polled) {
        holding_ = repeats;
        if (holding_) held_ = press;
        return acting;
    }
    if (holding_) press = held_;
    return holding_;
}
