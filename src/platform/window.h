// The desktop window that stands in for the handheld's screen.
#pragma once

#include <SDL/SDL.h>

// Settings that must be in place before SDL starts: sharp whole-number window scaling and
// game-controller layout for gamepads. Values the user has set are kept.
void prepareDesktopVideo();

// Chooses the window's scale (3, or the largest whole factor that fits the display) once SDL's
// video is running and before the screen is opened.
void chooseWindowScale();

// Alt+Enter and F11: between the window and the whole display.
void toggleFullscreen();
