// The part of SDL_image 1.2's interface the game uses, for the browser build (web/image.cpp).
#pragma once

#include "SDL.h"

#ifdef __cplusplus
extern "C" {
#endif

// A PNG picture as SDL_image gives it: three bytes a pixel for RGB, four with alpha for RGBA.
SDL_Surface* IMG_Load(const char* file);
// The same from an open source, read from where it stands to its end (the source stays open).
SDL_Surface* IMG_LoadPNG_RW(SDL_RWops* src);
// A BMP picture, as SDL itself reads it.
SDL_Surface* IMG_LoadBMP_RW(SDL_RWops* src);

#define IMG_GetError SDL_GetError

#ifdef __cplusplus
}
#endif
