// The part of SDL_image 1.2's interface the game uses, for the browser build (web/image.cpp).
#pragma once

#include "SDL.h"

#ifdef __cplusplus
extern "C" {
#endif

// A PNG picture as SDL_image gives it: three bytes a pixel for RGB, four with alpha for RGBA.
SDL_Surface* IMG_Load(const char* file);

#define IMG_GetError SDL_GetError

#ifdef __cplusplus
}
#endif
