// The desktop window that stands in for the handheld's screen.
//
// The game draws on its own 320 x 240 24-bit screen surface, as on the handheld. On the desktop
// that surface is kept off screen, and presenting it shows it scaled by a whole number, each
// pixel an N x N block: in a window, or centred on black across the whole display. Where the
// display has OpenGL the picture is drawn as a texture with nearest-neighbour sampling;
// elsewhere the game copies it scaled into the real video surface. Either way the scaling is
// the game's own, so it is the same on every SDL 1.2.
#pragma once

#include <SDL/SDL.h>

struct WindowOptions {
    // The window's scale, 1 to 8 (the largest that fits the display when it is larger, with one
    // line saying so); 0: 3, or the largest that fits the display.
    int scale = 0;
    bool fullscreen = false;
};

// From the command line, before start-up.
void setWindowOptions(const WindowOptions& options);

// Settings that must be in place before SDL starts (the gamepads' layout). Values the user has
// set are kept.
void prepareDesktopVideo();

// On the desktop, true when nothing names a display to show the game on: neither DISPLAY nor
// WAYLAND_DISPLAY is set and no SDL_VIDEODRIVER is chosen. SDL would then try every driver in
// turn and settle on one that shows nothing. Asked before SDL starts.
bool noDisplayNamed();

// Opens the video mode and returns the game's 320 x 240 24-bit screen, or nullptr with SDL's
// error set. The window's title and icon (bmp/icon.png, when present) are set first. On the
// desktop a driver that shows nothing (SDL's off-screen or dummy one) is taken only when
// SDL_VIDEODRIVER asks for it; otherwise there is no display, and SDL's error says so.
SDL_Surface* openGameScreen();

// Shows the game's screen: SDL_Flip on the handheld, the scaled copy on the desktop.
void presentScreen(SDL_Surface* screen);

// Shows the part (x, y, w, h) of the game's screen: SDL_UpdateRect on the handheld; the desktop
// presents the whole picture.
void presentArea(SDL_Surface* screen, int x, int y, int w, int h);

// Shows the last presented picture again (the window was uncovered), or the held picture while
// the game is held.
void presentAgain();

// While the game is held the window shows the game's last picture darkened under a pause sign
// and says so in its title; the game's own screen is left as it is.
void showHeld(bool held);

// Alt+Enter and F11: between the window and the whole display.
void toggleFullscreen();

// What the video surface shows now: the scale and the picture's top-left corner on it.
struct Presentation {
    int scale = 1;
    int x = 0;
    int y = 0;
    bool fullscreen = false;
};
Presentation currentPresentation();

// The largest whole scale at which the 320 x 240 picture fits an area of w x h (at least 1).
int fittingScale(int w, int h);

// Copies `src` (320 x 240, 24 bits) into `dst` at (x, y), each pixel an n x n block.
void scaleInto(SDL_Surface* src, SDL_Surface* dst, int n, int x, int y);
