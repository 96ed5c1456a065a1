// Blits from the sprite sheet: top clipping, plain and mirrored copies, failure lines.
#include "draw/blit.h"

#include <cstddef>
#include <cstdint>

#include "draw/alpha_pictures.h"
#include "draw/keyed_runs.h"
#include "draw/sheet_forms.h"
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
    // Pictures prepared for the screen's format are drawn by their own loops.
    if (blitKeyedRuns(sheet, src, screen, dst, landed)) return 0;
    if (blendAlphaPicture(sheet, src, screen, dst, landed)) return 0;
    SDL_Rect from = src;
    landed = dst;
    const int result = SDL_BlitSurface(sheet, &from, screen, &landed);
    if (result != 0) diag("BlitSurface error: %s\n", SDL_GetError());
    return result;
}

int blitMirrored(SDL_Surface* sheet, const SDL_Rect& src, SDL_Surface* screen,
                 const SDL_Rect& dst) {
    // From the mirrored copy, the same columns land in the same places in one blit: column c
    // of the picture is column (sheet width - 1 - src.x - c) of the copy. Coordinates that
    // would wrap at 16 bits go column by column, as they always did.
    SDL_Surface* mirror = mirroredCopyOf(sheet);
    const int mirroredX = mirror ? mirror->w - src.x - src.w : 0;
    const int landedX = dst.x + 1;
    if (mirror != nullptr && src.w > 0 && mirroredX >= INT16_MIN && mirroredX <= INT16_MAX &&
        dst.x + src.w <= INT16_MAX) {
        const SDL_Rect from{static_cast<Sint16>(mirroredX), src.y, src.w, src.h};
        return blitPlain(mirror, from, screen, SDL_Rect{static_cast<Sint16>(landedX), dst.y, 0, 0});
    }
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
