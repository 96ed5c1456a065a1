// Opaque runs of colour-keyed pictures, and blits made of them.
#include "draw/keyed_runs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/blit_clip.h"

namespace {

struct Run {
    uint16_t start;
    uint16_t end;  // one past the last opaque pixel
};

struct KeyedPicture {
    const SDL_Surface* picture = nullptr;
    const SDL_PixelFormat* format = nullptr;
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;  // index of each row's first run; one more entry at the end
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

void copyRow(const KeyedPicture& k, const ClippedBlit& c, int row, SDL_Surface* surface) {
    constexpr int bpp = 3;
    const int y = c.sy + row;
    const auto* from = static_cast<const Uint8*>(k.picture->pixels) + y * k.picture->pitch;
    auto* to = static_cast<Uint8*>(surface->pixels) + (c.dy + row) * surface->pitch;
    const int left = c.sx;
    const int right = c.sx + c.w;
    const Run* first = k.runs.data() + k.rowStart[static_cast<size_t>(y)];
    const Run* last = k.runs.data() + k.rowStart[static_cast<size_t>(y) + 1];
    // The first run that ends right of the blit's left edge.
    const Run* run = std::upper_bound(
        first, last, left, [](int x, const Run& r) { return x < static_cast<int>(r.end); });
    for (; run != last && run->start < right; ++run) {
        const int a = std::max<int>(run->start, left);
        const int b = std::min<int>(run->end, right);
        std::memcpy(to + (c.dx + a - left) * bpp, from + a * bpp,
                    static_cast<size_t>((b - a) * bpp));
    }
}

}  // namespace

bool prepareKeyedRuns(const SDL_Surface* picture) {
    const SDL_PixelFormat* f = picture->format;
    if ((picture->flags & SDL_SRCCOLORKEY) == 0 || (picture->flags & SDL_SRCALPHA) != 0 ||
        f->palette != nullptr || f->BytesPerPixel != 3 || picture->w > UINT16_MAX) {
        return false;
    }
    auto* surface = const_cast<SDL_Surface*>(picture);
    if (SDL_LockSurface(surface) != 0) return false;
    KeyedPicture k;
    k.picture = picture;
    k.format = f;
    const Uint32 key = f->colorkey;
    for (int y = 0; y < picture->h; ++y) {
        k.rowStart.push_back(static_cast<uint32_t>(k.runs.size()));
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        int x = 0;
        while (x < picture->w) {
            const auto opaque = [&](int at) { return pixelValue(row + at * 3) != key; };
            while (x < picture->w && !opaque(x))
                ++x;
            const int start = x;
            while (x < picture->w && opaque(x))
                ++x;
            if (x > start)
                k.runs.push_back(Run{static_cast<uint16_t>(start), static_cast<uint16_t>(x)});
        }
    }
    k.rowStart.push_back(static_cast<uint32_t>(k.runs.size()));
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
