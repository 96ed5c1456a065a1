// The screen and the pictures the game draws with: loaded at start-up and kept for the process,
// with the quick drawing paths prepared for them.
#pragma once

#include <SDL/SDL.h>

#include "draw/text.h"

// The quick drawing paths prepared at start-up. Each is checked then against the drawing of SDL
// or SDL_gfx it stands for; one whose check fails is not used, and SDL or SDL_gfx draws instead.
struct PreparedPaths {
    bool sheetInScreenFormat = false;  // the sheet converted to the screen's format
    bool keyedRuns = false;            // the sheet's opaque runs
    bool mirroredSheet = false;        // the mirrored sheet and its runs
    bool fogBlend = false;             // the fog's and the mother ship's blend loops
    bool shipBlend = false;
    bool lineBlend = false;   // translucent lines and boxes
    bool beamShapes = false;  // the saucers' beams
    bool shipShapes = false;  // the ship's ray and shadows
    bool rangeStrip = false;  // the range drawn once
    bool fogMemo = false;     // the fog's band over a still view
};

struct PictureSet {
    SDL_Surface* screen = nullptr;
    SDL_Surface* sheet = nullptr;  // bmp/truck.png, colour-keyed
    SDL_Surface* fog = nullptr;    // bmp/fog.png
    SDL_Surface* panel = nullptr;  // bmp/door.png
    SDL_Surface* ship = nullptr;   // bmp/boss.png
    Font font;                     // bmp/alpha.png
    PreparedPaths prepared;
};
