// The clipping SDL_BlitSurface applies, for the blits the drawing does with its own loops.
#pragma once

#include <SDL/SDL.h>

#include <algorithm>

// A blit after clipping: w x h pixels from (sx, sy) of the picture to (dx, dy) of the surface.
struct ClippedBlit {
    int sx, sy, dx, dy, w, h;
};

// Clips as SDL_BlitSurface does: the source rectangle to the picture (moving the destination
// with it), then the destination to the surface's clip rectangle. False when nothing is left.
inline bool clipBlit(int pictureW, int pictureH, const SDL_Rect& src, const SDL_Surface* surface,
                     const SDL_Rect& dst, ClippedBlit& c) {
    c = ClippedBlit{src.x, src.y, dst.x, dst.y, src.w, src.h};
    if (c.sx < 0) {
        c.w += c.sx;
        c.dx -= c.sx;
        c.sx = 0;
    }
    if (c.sy < 0) {
        c.h += c.sy;
        c.dy -= c.sy;
        c.sy = 0;
    }
    c.w = std::min(c.w, pictureW - c.sx);
    c.h = std::min(c.h, pictureH - c.sy);
    const SDL_Rect& box = surface->clip_rect;
    if (c.dx < box.x) {
        c.w -= box.x - c.dx;
        c.sx += box.x - c.dx;
        c.dx = box.x;
    }
    if (c.dy < box.y) {
        c.h -= box.y - c.dy;
        c.sy += box.y - c.dy;
        c.dy = box.y;
    }
    c.w = std::min(c.w, box.x + box.w - c.dx);
    c.h = std::min(c.h, box.y + box.h - c.dy);
    return c.w > 0 && c.h > 0;
}

// The rectangle SDL_BlitSurface leaves in its destination argument.
inline SDL_Rect landedRect(const ClippedBlit& c, bool drawn, const SDL_Rect& dst) {
    if (!drawn) return SDL_Rect{dst.x, dst.y, 0, 0};
    return SDL_Rect{static_cast<Sint16>(c.dx), static_cast<Sint16>(c.dy), static_cast<Uint16>(c.w),
                    static_cast<Uint16>(c.h)};
}
