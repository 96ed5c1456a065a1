// The pad in 160 ms cycles.
#include "front/pad_cycle.h"

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/pad_event.h"

namespace {
constexpr uint32_t kCycleMs = 160;
}

// The last event of a cycle is the one acted on, with one exception for quick taps: a press
// whose own release follows it in the same cycle still counts as that press, so a tap of a key
// or a button shorter than a cycle is never lost. It is not repeated in the next cycle, since
// the button is up. Any other last event (another button's release, a loss of focus) acts on
// nothing and ends the repeat of a held button.
bool PadCycle::read(SDL_Event& press, const std::function<void(const SDL_Event&)>& seen) {
    bool polled = false;
    bool acting = false;  // the cycle's event to act on is a press
    bool tapped = false;  // and its release came in the same cycle
    pressedInCycle_.reset();
    SDL_Event event;
    auto take = [&](const SDL_Event& e) {
        polled = true;
        if (seen) seen(e);
        if (typedKeyOf(e) != 0) {
            // A key typed on the desktop's name entry acts once, as a tap does.
            press = e;
            acting = true;
            tapped = true;
        } else if (e.type == SDL_JOYBUTTONDOWN) {
            press = e;
            acting = true;
            tapped = false;
            pressedInCycle_.set(e.jbutton.button);
        } else if (e.type == SDL_JOYBUTTONUP && pressedInCycle_.test(e.jbutton.button)) {
            // The release of a press of this cycle makes it a tap: the event acted on stays.
            pressedInCycle_.reset(e.jbutton.button);
            if (acting && press.jbutton.button == e.jbutton.button) tapped = true;
        } else {
            acting = false;
        }
    };
    if (pollEvent(&event)) take(event);
    gameDelay(kCycleMs);
    while (pollEvent(&event))
        take(event);

    if (polled) {
        holding_ = acting && !tapped;
        if (holding_) held_ = press;
        return acting;
    }
    if (holding_) press = held_;
    return holding_;
}
