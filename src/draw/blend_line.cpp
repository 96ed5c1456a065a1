// Blended horizontal lines on 24-bit surfaces, pixel for pixel as SDL_gfx blends them.
#include "draw/blend_line.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "draw/wide_vectors.h"

namespace {

struct Target {
    bool ready = false;
    Uint32 rmask = 0, gmask = 0, bmask = 0;
    int ri = 0, gi = 0, bi = 0;  // the byte of each channel within a pixel
};
Target gTarget;

bool isByteMask(Uint32 mask) {
    return __builtin_popcount(mask) == 8 && (__builtin_ctz(mask) % 8) == 0;
}

int byteIndex(Uint32 mask) {
    const int low = __builtin_ctz(mask) / 8;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? low : 2 - low;
}

bool matches(const SDL_PixelFormat* f, const Target& t) {
    return t.ready && f->BytesPerPixel == 3 && f->Rmask == t.rmask && f->Gmask == t.gmask &&
           f->Bmask == t.bmask;
}

// SDL_gfx's blend of one channel: d + (((s - d) x a) >> 8), the shift rounding down. It is
// worked on the difference's size in 16 bits (rounding up when it is taken away), so that the
// compiler can run the loop over many bytes at once.
inline Uint8 blendByte(Uint8 d, Uint8 s, Uint8 a) {
    if (s >= d) return static_cast<Uint8>(d + ((static_cast<uint16_t>(s - d) * a) >> 8));
    return static_cast<Uint8>(d - ((static_cast<uint16_t>(d - s) * a + 255) >> 8));
}

// A row of pixels: whole blocks of 16 pixels against a block of the colour laid out as they
// are, then the pixels left over one by one.
SAUCER_WIDE_VECTORS void blendPixels(Uint8* __restrict p, int count, const Uint8 (&colour)[3],
                                     Uint8 a) {
    constexpr int kBlockPixels = 16;
    if (count >= kBlockPixels) {
        Uint8 block[kBlockPixels * 3];
        for (int i = 0; i < kBlockPixels; ++i) {
            block[3 * i] = colour[0];
            block[3 * i + 1] = colour[1];
            block[3 * i + 2] = colour[2];
        }
        for (; count >= kBlockPixels; count -= kBlockPixels, p += kBlockPixels * 3) {
            for (int i = 0; i < kBlockPixels * 3; ++i)
                p[i] = blendByte(p[i], block[i], a);
        }
    }
    for (; count > 0; --count, p += 3) {
        p[0] = blendByte(p[0], colour[0], a);
        p[1] = blendByte(p[1], colour[1], a);
        p[2] = blendByte(p[2], colour[2], a);
    }
}

void drawLine(SDL_Surface* surface, const Target& t, int x1, int x2, int y, Uint8 r, Uint8 g,
              Uint8 b, Uint8 a) {
    if (x1 > x2) std::swap(x1, x2);
    const SDL_Rect& box = surface->clip_rect;
    if (box.w == 0 || box.h == 0) return;
    const int left = box.x;
    const int right = box.x + box.w - 1;
    if ((x1 < left && x2 < left) || (x1 > right && x2 > right)) return;
    if (y < box.y || y > box.y + box.h - 1) return;
    if (x1 < left) x1 = left;
    if (x2 > right) x2 = right;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    Uint8 colour[3];
    colour[t.ri] = r;
    colour[t.gi] = g;
    colour[t.bi] = b;
    blendPixels(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x1 * 3, x2 - x1 + 1,
                colour, a);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Draws a probe of one-pixel lines of every alpha over a spread of colours both ways.
bool loopGivesGfxPixels(const Target& t) {
    constexpr int kW = 255, kH = 8;  // alpha 255 is drawn by hlineRGBA itself
    SDL_Surface* byGfx =
        SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, 24, t.rmask, t.gmask, t.bmask, 0);
    SDL_Surface* byLoop =
        SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, 24, t.rmask, t.gmask, t.bmask, 0);
    bool same = byGfx != nullptr && byLoop != nullptr;
    for (int y = 0; y < kH && same; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Uint32 d = SDL_MapRGB(byGfx->format, static_cast<Uint8>(x * 11 + y * 29),
                                        static_cast<Uint8>(255 - x * 3 - y * 17),
                                        static_cast<Uint8>(x * 5 + y * 71));
            std::memcpy(static_cast<Uint8*>(byGfx->pixels) + y * byGfx->pitch + x * 3, &d, 3);
            std::memcpy(static_cast<Uint8*>(byLoop->pixels) + y * byLoop->pitch + x * 3, &d, 3);
            const auto r = static_cast<Uint8>(x * 7 + y * 37);
            const auto g = static_cast<Uint8>(x * 13 + y * 101);
            const auto b = static_cast<Uint8>(255 - x + y * 53);
            const auto a = static_cast<Uint8>(x);
            hlineRGBA(byGfx, static_cast<Sint16>(x), static_cast<Sint16>(x), static_cast<Sint16>(y),
                      r, g, b, a);
            drawLine(byLoop, t, x, x, y, r, g, b, a);
        }
        same = std::memcmp(static_cast<Uint8*>(byGfx->pixels) + y * byGfx->pitch,
                           static_cast<Uint8*>(byLoop->pixels) + y * byLoop->pitch, kW * 3) == 0;
    }
    SDL_FreeSurface(byGfx);
    SDL_FreeSurface(byLoop);
    return same;
}

}  // namespace

bool prepareLineBlend(const SDL_Surface* screen) {
    const SDL_PixelFormat* f = screen->format;
    if (matches(f, gTarget)) return true;
    gTarget = Target{};
    if (f->palette != nullptr || f->BytesPerPixel != 3 || !isByteMask(f->Rmask) ||
        !isByteMask(f->Gmask) || !isByteMask(f->Bmask)) {
        return false;
    }
    Target t{true,
             f->Rmask,
             f->Gmask,
             f->Bmask,
             byteIndex(f->Rmask),
             byteIndex(f->Gmask),
             byteIndex(f->Bmask)};
    if (!loopGivesGfxPixels(t)) return false;
    gTarget = t;
    return true;
}

void blendHLine(SDL_Surface* surface, Sint16 x1, Sint16 x2, Sint16 y, Uint8 r, Uint8 g, Uint8 b,
                Uint8 a) {
    if (a == SDL_ALPHA_OPAQUE || !matches(surface->format, gTarget)) {
        hlineRGBA(surface, x1, x2, y, r, g, b, a);
        return;
    }
    drawLine(surface, gTarget, x1, x2, y, r, g, b, a);
}
