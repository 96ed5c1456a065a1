// Forms of the sprite sheet made once at start-up so that a frame's blits are quick and land
// exactly the pixels the sheet as loaded would give.
#pragma once

#include <SDL/SDL.h>

// The loaded sheet in the screen's pixel format with its colour key, when
// the conversion keeps every colour apart (8-bit red, green and blue on both sides, no alpha);
// otherwise the loaded sheet itself. Either way the result carries the colour key (r, g, b).
// The loaded surface is freed when a converted one replaces it.
SDL_Surface* prepareSheet(SDL_Surface* loaded, const SDL_Surface* screen, Uint8 r, Uint8 g,
                          Uint8 b);

// Makes a left-right mirrored copy of the sheet with the same colour key, so that a mirrored
// picture is one blit instead of one blit per pixel column. Returns false when no copy can be
// made; mirrored pictures are then drawn column by column.
bool addMirroredCopy(SDL_Surface* sheet);

// The sheet's mirrored copy, or nullptr when it has none.
SDL_Surface* mirroredCopyOf(const SDL_Surface* sheet);

// Frees the sheet's mirrored copy, if it has one. Call it before the sheet is freed.
void dropMirroredCopy(const SDL_Surface* sheet);
