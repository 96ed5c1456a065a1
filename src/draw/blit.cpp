// Blits from the sprite sheet: top clipping, plain and mirrored copies, failure lines.
#include "draw/blit.h"

#include <cstddef>

#include "platform/diag.h"
#include "rules/geometry.h"

static_assert(sizeof(Rect16) == sizeof(SDL_Rect));
static_assert(offsetof(Rect16, x) == offsetof(SDL_Rect, x));
static_assert(offsetof(Rect16, y) == offsetof(SDL_Rect, y));
static_assert(offsetof(Rect16, w) == offsetof(SDL_Rect, w));
static_assert(offsetof(Rect16, h) == offsetof(SDL_Rect, h));

SDL_Rect toSdlRect(const Rect16& r) {
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

bool clipTop(SDL_Rect& dst, SDL_Rect& src) {
    if (dst.y >= 0) return true;
    const int cut = -dst.y;
    if (cut >= src.h) return false;
    src.y = wrap16(src.y + cut);
    src.h = static_cast<Uint16>(src.h - cut);
    dst.y = 0;
    return true;
}

int blitPlain(SDL_Surface* sheet, const SDL_Rect& src, SDL_Surface* screen, const SDL_Rect& dst) {
    // SDL writes the clipped result back into both rectangles; the callers keep theirs.
    SDL_Rect landed;
    return blitPlainLanded(sheet, src, screen, dst, landed);
}

int blitPlainLanded(SDL_Surface* sheet, const SDL_Rect& src, SDL_Surface* screen,
                    const SDL_Rect& dst, SDL_Rect& landed) {
    SDL_Rect from = src;
    landed = dst;
    const int result = SDL_BlitSurface(sheet, &from, screen, &landed);
    if (result != 0) diag("BlitSurface error: %s\n", SDL_GetError());
    return result;
}

int blitMirrored(SDL_Surface* sheet, const SDL_Rect& src, SDL_Surface* screen,
                 const SDL_Rect& dst) {
    for (int c = src.w - 1; c >= 0; --c) {
        const SDL_Rect column{wrap16(src.x + c), src.y, 1, src.h};
        const SDL_Rect to{wrap16(dst.x + src.w - c), dst.y, 1, src.h};
        const int result = blitPlain(sheet, column, screen, to);
        if (result != 0) return result;
    }
    return 0;
}

void drawPicture(SDL_Surface* sheet, SDL_Rect src, SDL_Surface* screen, SDL_Rect dst,
                 bool mirrored) {
    if (!clipTop(dst, src)) return;
    if (mirrored) {
        blitMirrored(sheet, src, screen, dst);
    } else {
        blitPlain(sheet, src, screen, dst);
    }
}
