// Blending pictures with their own transparency onto a 24-bit screen, byte by byte.
#include "draw/alpha_pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/blit_clip.h"
#include "draw/wide_vectors.h"

namespace {

struct Prepared {
    const SDL_Surface* picture = nullptr;
    int w = 0;
    int h = 0;
    Uint32 rmask = 0, gmask = 0, bmask = 0;  // the format of the surfaces it blends onto
    // Per pixel three colour bytes in the target's byte order, and its alpha once per byte, so
    // that a row is one plain loop over bytes.
    std::vector<Uint8> colour;
    std::vector<Uint8> alpha;
    // Per pixel where its stretch of like pixels ends (the first pixel right of it of another
    // kind) and the kind in the top bits: wholly clear pixels are left alone, wholly opaque ones
    // copied, and only the rest blended. SDL's formula gives d for alpha 0 and s for 255.
    std::vector<uint16_t> stretchEnd;
};

constexpr uint16_t kClear = 0x0000;
constexpr uint16_t kOpaque = 0x4000;
constexpr uint16_t kBlended = 0x8000;
constexpr uint16_t kKindMask = 0xC000;
constexpr uint16_t kEndMask = 0x3FFF;

uint16_t kindOf(Uint8 a) {
    return a == 0 ? kClear : a == SDL_ALPHA_OPAQUE ? kOpaque : kBlended;
}

std::vector<Prepared> gPictures;

// SDL's blend of one channel: d + (s - d) x a / 255, the quotient truncated towards zero. It is
// worked on the difference's size in 16 bits, where (p + 1 + (p >> 8)) >> 8 is p / 255 for every
// p up to 255 x 255, so that the compiler can run the loop over many bytes at once.
inline Uint8 blendByte(Uint8 d, Uint8 s, Uint8 a) {
    const auto size = static_cast<uint16_t>(s >= d ? s - d : d - s);
    const auto p = static_cast<uint16_t>(size * a);
    const auto q = static_cast<uint16_t>((p + 1 + (p >> 8)) >> 8);
    return static_cast<Uint8>(s >= d ? d + q : d - q);
}

SAUCER_WIDE_VECTORS void blendRow(Uint8* __restrict to, const Uint8* __restrict colour,
                                  const Uint8* __restrict alpha, int bytes) {
    for (int i = 0; i < bytes; ++i)
        to[i] = blendByte(to[i], colour[i], alpha[i]);
}

bool isByteMask(Uint32 mask) {
    return __builtin_popcount(mask) == 8 && (__builtin_ctz(mask) % 8) == 0;
}

// Where a channel's byte lies within a 3-byte pixel.
int byteIndex(Uint32 mask) {
    const int low = __builtin_ctz(mask) / 8;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? low : 2 - low;
}

bool isTarget(const SDL_PixelFormat* f) {
    return f->palette == nullptr && f->BytesPerPixel == 3 && f->Amask == 0 &&
           isByteMask(f->Rmask) && isByteMask(f->Gmask) && isByteMask(f->Bmask);
}

bool isBlendedPicture(const SDL_Surface* p) {
    const SDL_PixelFormat* f = p->format;
    return (p->flags & SDL_SRCALPHA) != 0 && (p->flags & SDL_SRCCOLORKEY) == 0 &&
           f->alpha == SDL_ALPHA_OPAQUE && f->palette == nullptr && f->BytesPerPixel == 4 &&
           isByteMask(f->Amask) && isByteMask(f->Rmask) && isByteMask(f->Gmask) &&
           isByteMask(f->Bmask);
}

bool makePrepared(const SDL_Surface* picture, const SDL_PixelFormat* target, Prepared& out) {
    auto* surface = const_cast<SDL_Surface*>(picture);
    if (SDL_LockSurface(surface) != 0) return false;
    out.picture = picture;
    out.w = picture->w;
    out.h = picture->h;
    out.rmask = target->Rmask;
    out.gmask = target->Gmask;
    out.bmask = target->Bmask;
    const size_t bytes = static_cast<size_t>(out.w) * static_cast<size_t>(out.h) * 3;
    out.colour.assign(bytes, 0);
    out.alpha.assign(bytes, 0);
    const int ri = byteIndex(target->Rmask);
    const int gi = byteIndex(target->Gmask);
    const int bi = byteIndex(target->Bmask);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < out.w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            const SDL_PixelFormat* f = picture->format;  // 8-bit channels: nothing is lost
            const auto r = static_cast<Uint8>((pixel & f->Rmask) >> f->Rshift);
            const auto g = static_cast<Uint8>((pixel & f->Gmask) >> f->Gshift);
            const auto b = static_cast<Uint8>((pixel & f->Bmask) >> f->Bshift);
            const auto a = static_cast<Uint8>((pixel & f->Amask) >> f->Ashift);
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(out.w) + static_cast<size_t>(x)) * 3;
            out.colour[at + static_cast<size_t>(ri)] = r;
            out.colour[at + static_cast<size_t>(gi)] = g;
            out.colour[at + static_cast<size_t>(bi)] = b;
            std::fill_n(out.alpha.begin() + static_cast<long>(at), 3, a);
        }
    }
    out.stretchEnd.resize(static_cast<size_t>(out.w) * static_cast<size_t>(out.h));
    for (int y = 0; y < out.h; ++y) {
        const size_t rowAt = static_cast<size_t>(y) * static_cast<size_t>(out.w);
        uint16_t* ends = out.stretchEnd.data() + rowAt;
        int end = out.w;
        uint16_t endKind = kClear;
        for (int x = out.w - 1; x >= 0; --x) {
            const uint16_t kind = kindOf(out.alpha[(rowAt + static_cast<size_t>(x)) * 3]);
            if (x + 1 < out.w && kind != endKind) end = x + 1;
            endKind = kind;
            ends[x] = static_cast<uint16_t>(end | kind);
        }
    }
    SDL_UnlockSurface(surface);
    return true;
}

const Prepared* preparedFor(const SDL_Surface* picture, const SDL_PixelFormat* target) {
    for (const Prepared& p : gPictures) {
        if (p.picture == picture) {
            const bool sameTarget = target->BytesPerPixel == 3 && target->Rmask == p.rmask &&
                                    target->Gmask == p.gmask && target->Bmask == p.bmask;
            return sameTarget ? &p : nullptr;
        }
    }
    return nullptr;
}

void blend(const Prepared& p, const ClippedBlit& c, SDL_Surface* surface) {
    for (int row = 0; row < c.h; ++row) {
        auto* to = static_cast<Uint8*>(surface->pixels) + (c.dy + row) * surface->pitch + c.dx * 3;
        const size_t rowAt = static_cast<size_t>(c.sy + row) * static_cast<size_t>(p.w);
        const uint16_t* ends = p.stretchEnd.data() + rowAt;
        const int right = c.sx + c.w;
        for (int x = c.sx; x < right;) {
            const uint16_t stretch = ends[x];
            const int end = std::min<int>(stretch & kEndMask, right);
            const size_t from = (rowAt + static_cast<size_t>(x)) * 3;
            const auto bytes = static_cast<size_t>(end - x) * 3;
            if ((stretch & kKindMask) == kOpaque) {
                std::memcpy(to + (x - c.sx) * 3, &p.colour[from], bytes);
            } else if ((stretch & kKindMask) == kBlended) {
                blendRow(to + (x - c.sx) * 3, &p.colour[from], &p.alpha[from],
                         static_cast<int>(bytes));
            }
            x = end;
        }
    }
}

// Blends a probe of every alpha over a spread of colours both ways and compares the results.
[[maybe_unused]] bool loopGivesSdlPixels(const SDL_PixelFormat* pictureFormat,
                                         const SDL_PixelFormat* target) {
    constexpr int kW = 256, kH = 16;
    const SDL_PixelFormat* pf = pictureFormat;
    SDL_Surface* probe = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, kW, kH, 32, pf->Rmask,
                                              pf->Gmask, pf->Bmask, pf->Amask);
    SDL_Surface* bySdl = SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, 24, target->Rmask,
                                              target->Gmask, target->Bmask, 0);
    SDL_Surface* byLoop = SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, 24, target->Rmask,
                                               target->Gmask, target->Bmask, 0);
    bool same = false;
    if (probe && bySdl && byLoop) {
        SDL_SetAlpha(probe, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const Uint32 s =
                    SDL_MapRGBA(probe->format, static_cast<Uint8>(x * 7 + y * 37),
                                static_cast<Uint8>(x * 13 + y * 101),
                                static_cast<Uint8>(255 - x + y * 53), static_cast<Uint8>(x));
                std::memcpy(static_cast<Uint8*>(probe->pixels) + y * probe->pitch + x * 4, &s, 4);
                const Uint32 d = SDL_MapRGB(bySdl->format, static_cast<Uint8>(x * 11 + y * 29),
                                            static_cast<Uint8>(255 - x * 3 - y * 17),
                                            static_cast<Uint8>(x * 5 + y * 71));
                std::memcpy(static_cast<Uint8*>(bySdl->pixels) + y * bySdl->pitch + x * 3, &d, 3);
                std::memcpy(static_cast<Uint8*>(byLoop->pixels) + y * byLoop->pitch + x * 3, &d, 3);
            }
        }
        Prepared p;
        SDL_Rect whole{0, 0, kW, kH};
        SDL_Rect at{0, 0, 0, 0};
        ClippedBlit c;
        if (makePrepared(probe, target, p) && clipBlit(p.w, p.h, whole, byLoop, at, c) &&
            SDL_BlitSurface(probe, &whole, bySdl, &at) == 0) {
            blend(p, c, byLoop);
            same = true;
            for (int y = 0; y < kH && same; ++y) {
                same = std::memcmp(static_cast<Uint8*>(bySdl->pixels) + y * bySdl->pitch,
                                   static_cast<Uint8*>(byLoop->pixels) + y * byLoop->pitch,
                                   kW * 3) == 0;
            }
        }
    }
    SDL_FreeSurface(probe);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byLoop);
    return same;
}

}  // namespace

// The browser's SDL (1.2.15) rounds its alpha blend differently from the desktop's, one step
// apart in some channels; the desktop's pixels are the game's, so in the browser the loop is
// used without the comparison with SDL's blit.
bool prepareAlphaPicture(const SDL_Surface* picture, const SDL_Surface* screen) {
    if (!isBlendedPicture(picture) || !isTarget(screen->format) || picture->w > kEndMask) {
        return false;
    }
#ifndef SAUCER_WEB
    if (!loopGivesSdlPixels(picture->format, screen->format)) return false;
#endif
    Prepared p;
    if (!makePrepared(picture, screen->format, p)) return false;
    dropAlphaPicture(picture);
    gPictures.push_back(std::move(p));
    return true;
}

void dropAlphaPicture(const SDL_Surface* picture) {
    std::erase_if(gPictures, [&](const Prepared& p) { return p.picture == picture; });
}

bool blendAlphaPicture(const SDL_Surface* picture, const SDL_Rect& src, SDL_Surface* surface,
                       const SDL_Rect& dst, SDL_Rect& landed) {
    const Prepared* p = preparedFor(picture, surface->format);
    if (p == nullptr) return false;
    ClippedBlit c;
    if (!clipBlit(p->w, p->h, src, surface, dst, c)) {
        landed = landedRect(c, false, dst);
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    blend(*p, c, surface);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    landed = landedRect(c, true, dst);
    return true;
}
