// Blended horizontal lines on 24-bit surfaces, pixel for pixel as SDL_gfx blends them.
#include "draw/blend_line.h"

#include "draw/gfx_calls.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "draw/wide_vectors.h"

namespace {

struct Target {
    bool ready = false;
    Uint32 rmask = 0, gmask = 0, bmask = 0;
    int ri = 0, gi = 0, bi = 0;  // the byte of each channel within a pixel
    bool boxes = false;          // boxRGBA blends as its rows of lines do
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

// SDL_gfx's blend of one channel: d + (((s - d) x a) >> 8), the shift rounding down. As d is
// whole, that is (d x (256 - a) + s x a) >> 8, which never leaves 16 bits (at most 255 x 256);
// s x a is worked out once per colour, so a byte costs a multiply, an add and a shift, and the
// compiler runs the loop over many bytes at once.
inline Uint8 blendByte(Uint8 d, uint16_t scaledColour, uint16_t keep) {
    return static_cast<Uint8>(static_cast<uint16_t>(d * keep + scaledColour) >> 8);
}

constexpr int kBlockPixels = 16;
constexpr int kBlockBytes = kBlockPixels * 3;
static_assert(kBlockBytes == LineBlender::kBlockBytes);

// A colour times its alpha, laid out as 16 pixels in the surface's byte order. The last 16 are
// kept, more than a frame uses (a battle frame blends 13: the streaks' eight, the ray and its
// core, the shadow, the bar's two boxes), and the one used last is looked at first: lines come
// in runs of one colour.
struct ColourBlock {
    Uint32 key = 0;
    bool filled = false;
    uint16_t scaled[kBlockBytes] = {};
};
constexpr int kKeptBlocks = 16;
ColourBlock gBlocks[kKeptBlocks];
int gNextBlock = 0;
int gLastBlock = 0;

const uint16_t (&colourBlock(const Uint8 (&colour)[3], Uint8 a))[kBlockBytes] {
    const Uint32 key =
        Uint32{a} << 24 | Uint32{colour[2]} << 16 | Uint32{colour[1]} << 8 | colour[0];
    if (gBlocks[gLastBlock].filled && gBlocks[gLastBlock].key == key) {
        return gBlocks[gLastBlock].scaled;
    }
    for (int i = 0; i < kKeptBlocks; ++i) {
        if (gBlocks[i].filled && gBlocks[i].key == key) {
            gLastBlock = i;
            return gBlocks[i].scaled;
        }
    }
    gLastBlock = gNextBlock;
    ColourBlock& b = gBlocks[gNextBlock];
    gNextBlock = (gNextBlock + 1) % kKeptBlocks;
    b.key = key;
    b.filled = true;
    for (int i = 0; i < kBlockBytes; ++i)
        b.scaled[i] = static_cast<uint16_t>(colour[i % 3] * a);
    return b.scaled;
}

// A row of pixels: whole blocks of 16 pixels against the colour's block, then the pixels left
// over as one more block, so that short lines (most fork streaks are a few pixels long) run the
// same wide loop. The last block reads a whole block from the row when the surface's pixels go
// on that far (`end`), and writes back only the pixels of the line.
SAUCER_WIDE_VECTORS void blendPixels(Uint8* __restrict p, int count,
                                     const uint16_t (&block)[kBlockBytes], Uint8 a,
                                     const Uint8* end) {
    const auto keep = static_cast<uint16_t>(256 - a);
    for (; count >= kBlockPixels; count -= kBlockPixels, p += kBlockBytes) {
        for (int i = 0; i < kBlockBytes; ++i)
            p[i] = blendByte(p[i], block[i], keep);
    }
    if (count == 0) return;
    const auto bytes = static_cast<size_t>(count) * 3;
    Uint8 rest[kBlockBytes];
    if (end - p >= kBlockBytes) {
        for (int i = 0; i < kBlockBytes; ++i)
            rest[i] = blendByte(p[i], block[i], keep);
    } else {
        std::memset(rest, 0, sizeof rest);
        std::memcpy(rest, p, bytes);
        for (int i = 0; i < kBlockBytes; ++i)
            rest[i] = blendByte(rest[i], block[i], keep);
    }
    std::memcpy(p, rest, bytes);
}

// Clips a line as hlineRGBA does and blends what is left of it.
void blendClipped(SDL_Surface* surface, int x1, int x2, int y, const uint16_t (&block)[kBlockBytes],
                  Uint8 a) {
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
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    blendPixels(pixels + y * surface->pitch + x1 * 3, x2 - x1 + 1, block, a,
                pixels + surface->pitch * surface->h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

const uint16_t (&blockFor(const Target& t, Uint8 r, Uint8 g, Uint8 b, Uint8 a))[kBlockBytes] {
    Uint8 colour[3];
    colour[t.ri] = r;
    colour[t.gi] = g;
    colour[t.bi] = b;
    return colourBlock(colour, a);
}

void drawLine(SDL_Surface* surface, const Target& t, int x1, int x2, int y, Uint8 r, Uint8 g,
              Uint8 b, Uint8 a) {
    blendClipped(surface, x1, x2, y, blockFor(t, r, g, b, a), a);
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

// Draws translucent boxes of a spread of alphas, wholly inside and cut by the edges, by boxRGBA
// and as rows of lines, over the same pattern.
bool boxesAreRowsOfLines(const Target& t) {
    constexpr int kW = 48, kH = 24;
    struct Box {
        int x1, y1, x2, y2;
    };
    constexpr Box kBoxes[] = {{3, 2, 40, 9}, {30, 20, -6, 12}, {20, -3, 52, 4}, {44, 18, 50, 30}};
    SDL_Surface* byGfx =
        SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, 24, t.rmask, t.gmask, t.bmask, 0);
    SDL_Surface* byLines =
        SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, 24, t.rmask, t.gmask, t.bmask, 0);
    bool same = byGfx != nullptr && byLines != nullptr;
    for (int a = 1; a < 255 && same; a += 11) {
        for (SDL_Surface* s : {byGfx, byLines}) {
            for (int y = 0; y < kH; ++y) {
                auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
                for (int i = 0; i < kW * 3; ++i)
                    row[i] = static_cast<Uint8>(i * 7 + y * 31 + a);
            }
        }
        const auto r = static_cast<Uint8>(a * 3), g = static_cast<Uint8>(255 - a),
                   b = static_cast<Uint8>(a * 5 + 40), alpha = static_cast<Uint8>(a);
        for (const Box& box : kBoxes) {
            boxRGBA(byGfx, static_cast<Sint16>(box.x1), static_cast<Sint16>(box.y1),
                    static_cast<Sint16>(box.x2), static_cast<Sint16>(box.y2), r, g, b, alpha);
            for (int y = std::min(box.y1, box.y2); y <= std::max(box.y1, box.y2); ++y)
                drawLine(byLines, t, box.x1, box.x2, y, r, g, b, alpha);
        }
        for (int y = 0; y < kH && same; ++y) {
            same =
                std::memcmp(static_cast<Uint8*>(byGfx->pixels) + y * byGfx->pitch,
                            static_cast<Uint8*>(byLines->pixels) + y * byLines->pitch, kW * 3) == 0;
        }
    }
    SDL_FreeSurface(byGfx);
    SDL_FreeSurface(byLines);
    return same;
}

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
    t.boxes = boxesAreRowsOfLines(t);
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

LineBlender::LineBlender(SDL_Surface* surface, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
    : surface_(surface),
      r_(r),
      g_(g),
      b_(b),
      a_(a),
      byLoop_(a != SDL_ALPHA_OPAQUE && matches(surface->format, gTarget)),
      scaled_{} {
    if (byLoop_) std::memcpy(scaled_, blockFor(gTarget, r, g, b, a), sizeof scaled_);
}

void LineBlender::line(Sint16 x1, Sint16 x2, Sint16 y) const {
    if (!byLoop_) {
        hlineRGBA(surface_, x1, x2, y, r_, g_, b_, a_);
        return;
    }
    blendClipped(surface_, x1, x2, y, scaled_, a_);
}

void blendBox(SDL_Surface* surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
    const auto r = static_cast<Uint8>(colour >> 24);
    const auto g = static_cast<Uint8>(colour >> 16);
    const auto b = static_cast<Uint8>(colour >> 8);
    const auto a = static_cast<Uint8>(colour);
    // Opaque and clear boxes, and boxes one pixel thin, take boxRGBA's own roads.
    if (a == SDL_ALPHA_OPAQUE || a == SDL_ALPHA_TRANSPARENT || x1 == x2 || y1 == y2 ||
        !gTarget.boxes || !matches(surface->format, gTarget)) {
        boxRGBA(surface, x1, y1, x2, y2, r, g, b, a);
        return;
    }
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        drawLine(surface, gTarget, x1, x2, y, r, g, b, a);
}
