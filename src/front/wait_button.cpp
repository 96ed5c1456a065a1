// The wait for a button press.
#include "front/wait_button.h"

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exit_path.h"
#include "platform/pad.h"
#include "rules/sound_port.h"

namespace {

// Between empty polls the wait sleeps this long: a press is still taken within a few
// milliseconds, and a still screen leaves the processor (and the handheld's battery) alone.
constexpr uint32_t kIdlePollMs = 8;

bool countsAsPress(uint8_t button) {
    return (button >= Pad::Start && button <= Pad::X) || button == Pad::Click;
}

}  // namespace

int waitButton(World& w) {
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
        } else if (event.type == SDL_QUIT) {
            // The handheld's quit event (the desktop leaves as soon as its window closes).
            exitToLauncher();
        }
    }
    gameDelay(500);
    drainEvents();
    return 0;
}
