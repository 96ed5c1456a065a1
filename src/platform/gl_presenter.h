// Presenting through OpenGL, where the display offers it: the game's 320 x 240 picture is a
// texture that the display's graphics draw at a whole-number scale with nearest-neighbour
// sampling. Only the picture's own rows go to the driver each frame, not the scaled copy, which
// costs the driver (and a software renderer most of all) far less. Where OpenGL is missing or
// too old, the window falls back on scaling the picture itself.
#pragma once

#include <SDL/SDL.h>

// After SDL_SetVideoMode(..., SDL_OPENGL): finds the functions and sets up the texture and the
// drawing state. False when the driver lacks what is needed; nothing is drawn then.
bool openGlPresenter();

// Where the picture goes on the video surface of w x h: each pixel a scale x scale block with
// the picture's top-left corner at (x, y); the rest is black.
struct GlView {
    int w = 0;
    int h = 0;
    int scale = 1;
    int x = 0;
    int y = 0;
};

// Sends rows [firstRow, endRow) of `picture` (320 x 240, 24 bits, red in the high byte) to the
// texture, draws the whole view and swaps the buffers.
void presentWithGl(const SDL_Surface* picture, int firstRow, int endRow, const GlView& view);
