// Opaque runs of colour-keyed pictures, and blits made of them.
#include "draw/keyed_runs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/blit_clip.h"

namespace {

// Each pixel of the picture holds where its stretch ends: the first pixel right of it that
// differs in being key or not, with the top bit set when the stretch is opaque. A blit row then
// hops from stretch to stretch straight from its left edge, whatever the sheet holds around it.
constexpr uint16_t kOpaque = 0x8000;
constexpr uint16_t kEndMask = 0x7FFF;

struct KeyedPicture {
    const SDL_Surface* picture = nullptr;
    const SDL_PixelFormat* format = nullptr;
    std::vector<uint16_t> stretchEnd;  // w x h entries, row after row
};

std::vector<KeyedPicture> gPictures;

const KeyedPicture* keyedFor(const SDL_Surface* picture) {
    for (const KeyedPicture& k : gPictures) {
        if (k.picture == picture) return &k;
    }
    return nullptr;
}

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask && a->palette == nullptr &&
           b->palette == nullptr;
}

// A 3-byte pixel as SDL reads it.
Uint32 pixelValue(const Uint8* p) {
    Uint32 v = 0;
    std::memcpy(&v, p, 3);
    return SDL_BYTEORDER == SDL_BIG_ENDIAN ? v >> 8 : v;
}

// Copies n bytes. Most runs of a sprite are short, and a copy of a fixed size is a move or two
// in place, where memcpy of a size known only now is a call: a short run is copied as two
// fixed-size pieces that overlap in the middle.
template <size_t Piece>
inline void copyTwoPieces(Uint8* to, const Uint8* from, size_t n) {
    Uint8 head[Piece], tail[Piece];
    std::memcpy(head, from, Piece);
    std::memcpy(tail, from + n - Piece, Piece);
    std::memcpy(to, head, Piece);
    std::memcpy(to + n - Piece, tail, Piece);
}

inline void copyBytes(Uint8* to, const Uint8* from, size_t n) {
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {
        copyTwoPieces<16>(to, from, n);
    } else if (n >= 8) {
        copyTwoPieces<8>(to, from, n);
    } else if (n >= 4) {
        copyTwoPieces<4>(to, from, n);
    } else {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

void copyRow(const KeyedPicture& k, const ClippedBlit& c, int row, SDL_Surface* surface) {
    constexpr int bpp = 3;
    const int y = c.sy + row;
    const auto* from = static_cast<const Uint8*>(k.picture->pixels) + y * k.picture->pitch;
    auto* to = static_cast<Uint8*>(surface->pixels) + (c.dy + row) * surface->pitch;
    const uint16_t* ends =
        k.stretchEnd.data() + static_cast<size_t>(y) * static_cast<size_t>(k.picture->w);
    const int left = c.sx;
    const int right = c.sx + c.w;
    for (int x = left; x < right;) {
        const uint16_t stretch = ends[x];
        const int end = std::min<int>(stretch & kEndMask, right);
        if ((stretch & kOpaque) != 0) {
            copyBytes(to + (c.dx + x - left) * bpp, from + x * bpp,
                      static_cast<size_t>((end - x) * bpp));
        }
        x = end;
    }
}

}  // namespace

bool prepareKeyedRuns(const SDL_Surface* picture) {
    const SDL_PixelFormat* f = picture->format;
    if ((picture->flags & SDL_SRCCOLORKEY) == 0 || (picture->flags & SDL_SRCALPHA) != 0 ||
        f->palette != nullptr || f->BytesPerPixel != 3 || picture->w > kEndMask) {
        return false;
    }
    auto* surface = const_cast<SDL_Surface*>(picture);
    if (SDL_LockSurface(surface) != 0) return false;
    KeyedPicture k;
    k.picture = picture;
    k.format = f;
    const Uint32 key = f->colorkey;
    const int w = picture->w;
    k.stretchEnd.resize(static_cast<size_t>(w) * static_cast<size_t>(picture->h));
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        uint16_t* ends = k.stretchEnd.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        // From the right: a pixel's stretch ends where its right neighbour's does, unless the
        // neighbour is of the other kind.
        int end = w;
        bool endOpaque = false;
        for (int x = w - 1; x >= 0; --x) {
            const bool opaque = pixelValue(row + x * 3) != key;
            if (x + 1 < w && opaque != endOpaque) end = x + 1;
            endOpaque = opaque;
            ends[x] = static_cast<uint16_t>(end | (opaque ? kOpaque : 0));
        }
    }
    SDL_UnlockSurface(surface);
    dropKeyedRuns(picture);
    gPictures.push_back(std::move(k));
    return true;
}

void dropKeyedRuns(const SDL_Surface* picture) {
    std::erase_if(gPictures, [&](const KeyedPicture& k) { return k.picture == picture; });
}

bool blitKeyedRuns(const SDL_Surface* picture, const SDL_Rect& src, SDL_Surface* surface,
                   const SDL_Rect& dst, SDL_Rect& landed) {
    const KeyedPicture* k = keyedFor(picture);
    if (k == nullptr || !sameFormat(k->format, surface->format)) return false;
    ClippedBlit c;
    if (!clipBlit(picture->w, picture->h, src, surface, dst, c)) {
        landed = landedRect(c, false, dst);
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int row = 0; row < c.h; ++row)
        copyRow(*k, c, row, surface);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    landed = landedRect(c, true, dst);
    return true;
}
