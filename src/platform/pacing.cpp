// Frame pacing and the wait for a button press.
#include "shell/pacing.h"

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/pad.h"
#include "rules/sound_port.h"

uint32_t frameWait(Game& game, uint32_t period) {
    const uint32_t now = gameTicks();
    // Times are compared by their difference, so the clock's wrap after 49.7 days is seamless.
    // A wait longer than the period that set the deadline only comes from a pause so long that
    // the difference itself wrapped: that deadline is long gone too.
    const uint32_t left = game.deadline - now;
    if (left != 0 && left <= game.deadlinePeriod) return left;
    game.deadline = now + period;
    game.deadlinePeriod = period;
    return 0;
}

namespace {

// Between empty polls the wait sleeps this long: a press is still taken within a few
// milliseconds, and a still screen leaves the processor (and the handheld's battery) alone.
constexpr uint32_t kIdlePollMs = 8;

bool countsAsPress(uint8_t button) {
    return (button >= Pad::Start && button <= Pad::X) || button == Pad::Click;
}

}  // namespace

int waitButton(Game& game) {
    World& w = game.world;
    gameDelay(500);
    SDL_Event event;
    for (int i = 0; i < 10; ++i)
        pollEvent(&event);

    int presses = 0;
    for (;;) {
        if (!pollEvent(&event)) {
            if (presses != 0) break;
            gameDelay(kIdlePollMs);
            continue;
        }
        if (event.type == SDL_JOYBUTTONDOWN) {
            const uint8_t button = event.jbutton.button;
            if (countsAsPress(button)) {
                ++presses;
            } else if (button == Pad::VolumeUp || button == Pad::VolumeDown) {
                changeVolume(w, button == Pad::VolumeUp ? 8 : -8);
                playSound(w, Sound::Click, 0);
            }
        } else if (event.type == SDL_JOYBUTTONUP) {
            const uint8_t button = event.jbutton.button;
            if (button == Pad::VolumeUp || button == Pad::VolumeDown) w.volumeStep = 0;
        }
    }
    gameDelay(500);
    drainEvents();
    return 0;
}
