// Holding the game while the player is away: the window lost the input focus or was hidden (on
// the browser's page, the tab was left or the page hidden). Nothing of the game goes on (no
// frame, no sound, no time for the rules) until a key, a click or a button says the player is
// back; that press is the player's alone and reaches nothing. The event poll holds; this is
// what the hold does to the sound and the window, and whom it tells.
#pragma once

#include <SDL/SDL.h>

// The event that sends the player away: the input focus lost, or the window hidden or shrunk
// to an icon. The mouse pointer leaving the window is not one.
bool sendsPlayerAway(const SDL_Event& event);

// The press that brings the player back: any key but a modifier alone, a mouse button, a pad's
// or a gamepad's button.
bool bringsPlayerBack(const SDL_Event& event);

// The sound paused where it stands and the window's held picture shown; then the observer told.
void beginHold();
// The sound and the game's picture back; then the observer told.
void endHold();

// Told true as a hold begins and false as it ends (the browser's page shows its own sign).
void setHoldObserver(void (*observer)(bool held));
