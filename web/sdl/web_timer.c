/* SDL's clock and sleep in the browser: milliseconds from the page's clock, and a sleep that
   hands the thread back to the page (the game's blocking loop runs under ASYNCIFY). With
   `Module.saucerFastClock` set (the browser test) the clock is the sum of the sleeps, so a
   recorded run plays as fast as the machine allows. It then hands the thread back only once
   every few milliseconds of real time: each hand-back costs the browser's minimum timer delay
   (4 ms or more), and the game sleeps several times a frame. */
#include "SDL_config.h"

#include <emscripten.h>

#include "SDL_timer.h"
#include "timer/SDL_systimer.h"
#include "timer/SDL_timer_c.h"

static double startedAt;
static double sleptMs;
static double wokeAt;    /* when the last sleep ended: the time up to the next one is the game's */
static double yieldedAt; /* when the fast clock last handed the thread back to the page */
enum { kFastYieldEveryMs = 25 };

/* The page's running total of the milliseconds the game spent working between its sleeps. */
/* clang-format off */
EM_JS(void, saucer_add_busy, (double ms), { Module.saucerBusyMs = (Module.saucerBusyMs || 0) + ms; });

EM_JS(int, saucer_fast_clock, (void), { return Module.saucerFastClock ? 1 : 0; });
/* clang-format on */

void SDL_StartTicks(void) {
    startedAt = emscripten_get_now();
    sleptMs = 0;
}

/* The fast clock can be switched on and off while the game runs; the clock goes on from where it
   stands either way. */
static int followClockKind(void) {
    static int fastBefore = -1; /* unknown until the first look */
    const int fast = saucer_fast_clock();
    if (fast && fastBefore == 0) sleptMs = emscripten_get_now() - startedAt;
    if (!fast && fastBefore == 1) startedAt = emscripten_get_now() - sleptMs;
    fastBefore = fast;
    return fast;
}

Uint32 SDL_GetTicks(void) {
    const double now = followClockKind() ? sleptMs : emscripten_get_now() - startedAt;
    return (Uint32)(Uint64)now;
}

void SDL_Delay(Uint32 ms) {
    if (wokeAt > 0) saucer_add_busy(emscripten_get_now() - wokeAt);
    if (followClockKind()) {
        sleptMs += ms;
        const double now = emscripten_get_now();
        if (now - yieldedAt >= kFastYieldEveryMs) {
            emscripten_sleep(0);
            yieldedAt = emscripten_get_now();
        }
    } else {
        emscripten_sleep(ms);
    }
    wokeAt = emscripten_get_now();
}

/* No timer callbacks: the game uses none, and there is no second thread to run them on. */
int SDL_SYS_TimerInit(void) {
    return 0;
}

void SDL_SYS_TimerQuit(void) {}

int SDL_SYS_StartTimer(void) {
    SDL_SetError("Timers are not available in the browser");
    return -1;
}

void SDL_SYS_StopTimer(void) {}
