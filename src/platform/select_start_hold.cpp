// Timing the handhelds' way out: SELECT and START held together.
#include "platform/select_start_hold.h"

#include "platform/pad.h"

void SelectStartHold::see(const SDL_Event& event, uint32_t now) {
    if (event.type != SDL_JOYBUTTONDOWN && event.type != SDL_JOYBUTTONUP) return;
    const bool down = event.type == SDL_JOYBUTTONDOWN;
    const bool before = select_ && start_;
    if (event.jbutton.button == Pad::Select) {
        select_ = down;
    } else if (event.jbutton.button == Pad::Start) {
        start_ = down;
    } else {
        return;
    }
    // Only the press that completes the pair starts the time; a repeated press while both are held
    // leaves it running.
    if (!before && select_ && start_) since_ = now;
}

bool SelectStartHold::due(uint32_t now) const {
    // Unsigned subtraction survives the clock's wrap: since_ 0xFFFFFF00 and now 744 give 256 + 744
    // = 1000, due.
    return select_ && start_ && now - since_ >= kHoldMs;
}
