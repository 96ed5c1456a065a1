// The game's clock on SDL's timer, or on virtual time for tests.
#include "platform/clock.h"

#include <SDL/SDL.h>

#include "platform/signals.h"

namespace {
bool gVirtual = false;
uint32_t gVirtualNow = 0;
void (*gSleepObserver)() = nullptr;
void (*gIdleAction)(uint32_t) = nullptr;
constexpr uint32_t kSliceMs = 10;
}  // namespace

uint32_t gameTicks() {
    return gVirtual ? gVirtualNow : SDL_GetTicks();
}

void gameDelay(uint32_t ms) {
    if (gVirtual) {
        // Virtual sleeps go by in the same slices as real ones, so a signal is acted on after
        // the same delay.
        while (ms > 0) {
            const uint32_t slice = ms < kSliceMs ? ms : kSliceMs;
            gVirtualNow += slice;
            ms -= slice;
            if (gSleepObserver) gSleepObserver();
            actOnPendingSignal();
        }
        actOnPendingSignal();
        return;
    }
    if (gIdleAction) gIdleAction(SDL_GetTicks());
#ifdef SAUCER_WEB
    // No signal reaches the browser's page: the whole sleep is one timer, and the page's thread
    // is not woken every slice while nothing happens.
    if (ms > 0) SDL_Delay(ms);
#else
    while (ms > 0) {
        const uint32_t slice = ms < kSliceMs ? ms : kSliceMs;
        SDL_Delay(slice);
        ms -= slice;
        actOnPendingSignal();
    }
#endif
}

void useVirtualTime(bool on, uint32_t start) {
    gVirtual = on;
    gVirtualNow = start;
}

bool virtualTimeInUse() {
    return gVirtual;
}

void setIdleAction(void (*action)(uint32_t now)) {
    gIdleAction = action;
}

void setSleepObserver(void (*observer)()) {
    gSleepObserver = observer;
}

void advanceVirtualTime(uint32_t ms) {
    gVirtualNow += ms;
}
