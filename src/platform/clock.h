// The game's clock: milliseconds since start-up and sleeping. Every wait of the game goes
// through here, so tests can run it on virtual time, where a sleep takes no time at all.
#pragma once

#include <cstdint>

// Milliseconds on the SDL_GetTicks scale (or the virtual clock).
uint32_t gameTicks();

// Sleeps for ms milliseconds. The sleep is cut into short slices so that a signal that asks
// the game to end is acted on at once, whatever screen is waiting.
void gameDelay(uint32_t ms);

// Called with the time at the start of every sleep on the real clock: the game rests what it
// need not keep busy while it waits (the shell lets the sound device rest). nullptr: nothing.
void setIdleAction(void (*action)(uint32_t now));

// Switches to virtual time starting at `start` (tests), or back to the real clock.
void useVirtualTime(bool on, uint32_t start = 0);
bool virtualTimeInUse();

// Called at every slice of a virtual sleep (tests use it to act at a chosen virtual time, even
// while a screen sleeps without polling).
void setSleepObserver(void (*observer)());

// Moves virtual time forward (the harness does this while a screen polls an empty queue).
void advanceVirtualTime(uint32_t ms);
