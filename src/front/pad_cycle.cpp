// The pad in 160 ms cycles.
#include "front/pad_cycle.h"

#include "platform/clock.h"
#include "platform/events.h"

namespace {
constexpr uint32_t kCycleMs = 160;
}

// A press and its release in the same cycle still count as one press: a quick tap of a key or a
// button is never lost. A cycle with events but no press ends the repeat of a held button.
bool PadCycle::read(SDL_Event& press, const std::function<void(const SDL_Event&)>& seen) {
    bool polled = false;
    bool pressed = false;
    SDL_Event event;
    auto take = [&](const SDL_Event& e) {
        polled = true;
        if (seen) seen(e);
        if (e.type == SDL_JOYBUTTONDOWN) {
            press = e;
            pressed = true;
            holding_ = true;
        } else if (pressed && e.type == SDL_JOYBUTTONUP &&
                   e.jbutton.button == press.jbutton.button) {
            holding_ = false;
        } else if (!pressed) {
            holding_ = false;
        }
    };
    if (pollEvent(&event)) take(event);
    gameDelay(kCycleMs);
    while (pollEvent(&event))
        take(event);

    if (pressed) {
        held_ = press;
        return true;
    }
    if (!polled && holding_) {
        press = held_;
        return true;
    }
    return false;
}
