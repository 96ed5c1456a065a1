// The blit rule every drawing shares: top-edge clipping, plain and mirrored colour-keyed
// copies from a sheet, and one diagnostic line for each blit SDL refuses.
#pragma once

#include <SDL/SDL.h>

#include "files/sprites.h"

// A catalogue rectangle as SDL's rectangle (the two share one layout).
SDL_Rect toSdlRect(const Rect16& r);

// Cuts both rectangles at the top screen edge. Returns false when nothing of the picture is
// left on screen, and the caller skips the blit.
bool clipTop(SDL_Rect& dst, SDL_Rect& src);

// A plain colour-keyed copy of src from the sheet to dst on the screen. Returns SDL's result;
// a failure writes its diagnostic line.
int blitPlain(SDL_Surface* sheet, const SDL_Rect& src, SDL_Surface* screen, const SDL_Rect& dst);

// blitPlain that leaves in `landed` the part of the screen the picture covered after SDL's
// clipping to the screen's edges (width and height 0 when nothing of it is on screen).
int blitPlainLanded(SDL_Surface* sheet, const SDL_Rect& src, SDL_Surface* screen,
                    const SDL_Rect& dst, SDL_Rect& landed);

// The same picture mirrored left-right, one pixel column at a time from the right. It lands one
// pixel right of where blitPlain puts it. Returns 0, or the result of the first failing column
// (which writes its diagnostic line and ends the picture).
int blitMirrored(SDL_Surface* sheet, const SDL_Rect& src, SDL_Surface* screen, const SDL_Rect& dst);

// The whole rule for one sprite picture: clip at the top edge, then a plain or mirrored blit.
void drawPicture(SDL_Surface* sheet, SDL_Rect src, SDL_Surface* screen, SDL_Rect dst,
                 bool mirrored);
