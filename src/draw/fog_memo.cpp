// The fog's band remembered before and after its blend.
#include "draw/fog_memo.h"

#include <cstring>
#include <vector>

#include "draw/range_view.h"

namespace {

// Spares a blend by comparing and copying. One file-wide memo keeps two copies of the screen's
// top-left band, taken just before and just after drawFog, along with the fog, format and clip
// they belong to. prepareFogMemo must have sized both copies first. drawFogOverStillView then
// either finds the band equal to the first copy and writes the second over it, or blends and takes
// both copies anew. Without room or a lock on the screen it simply blends.
struct Memo {
    bool ready = false;  // room was made
    bool kept = false;   // the band below holds a blend's before and after
    const SDL_Surface* fog = nullptr;
    Uint32 rmask = 0, gmask = 0, bmask = 0, amask = 0;
    int bytesPerPixel = 0;
    SDL_Rect clip{};
    std::vector<Uint8> before;  // FogBand.h rows of FogBand.w pixels
    std::vector<Uint8> after;
};

Memo gMemo;

// The copies are packed without the screen's row padding, so their rows are this far apart while
// the screen's are a pitch apart. That is why the band is copied and compared row by row.
size_t rowBytes() {
    return static_cast<size_t>(FogBand.w) * static_cast<size_t>(gMemo.bytesPerPixel);
}

bool sameClip(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The screen, the fog and the clip the kept band was blended with.
bool keptFor(const SDL_Surface* screen, const SDL_Surface* fog) {
    const SDL_PixelFormat* f = screen->format;
    return gMemo.kept && fog == gMemo.fog && f->BytesPerPixel == gMemo.bytesPerPixel &&
           f->Rmask == gMemo.rmask && f->Gmask == gMemo.gmask && f->Bmask == gMemo.bmask &&
           f->Amask == gMemo.amask && sameClip(screen->clip_rect, gMemo.clip);
}

Uint8* screenRow(SDL_Surface* screen, int y) {
    return static_cast<Uint8*>(screen->pixels) + y * screen->pitch;
}

void copyBand(Uint8* to, SDL_Surface* screen) {
    for (int y = 0; y < FogBand.h; ++y)
        std::memcpy(to + static_cast<size_t>(y) * rowBytes(), screenRow(screen, y), rowBytes());
}

}  // namespace

bool prepareFogMemo(const SDL_Surface* screen) {
    dropFogMemo();
    const SDL_PixelFormat* f = screen->format;
    if (f->palette != nullptr || screen->w < FogBand.w || screen->h < FogBand.h) return false;
    // Set before the resizes, since rowBytes multiplies by it; at its default of 0 both copies
    // would be empty.
    gMemo.bytesPerPixel = f->BytesPerPixel;
    gMemo.before.resize(rowBytes() * FogBand.h);
    gMemo.after.resize(rowBytes() * FogBand.h);
    gMemo.ready = true;
    return true;
}

void drawFogOverStillView(SDL_Surface* screen, SDL_Surface* sheet, SDL_Surface* fog) {
    const SDL_PixelFormat* f = screen->format;
    if (!gMemo.ready || f->BytesPerPixel != gMemo.bytesPerPixel || f->palette != nullptr ||
        screen->w < FogBand.w || screen->h < FogBand.h) {
        drawFog(screen, sheet, fog);
        return;
    }
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) {
        drawFog(screen, sheet, fog);
        return;
    }
    // The key is tested first, so stale copies are never compared, and the loop stops at the first
    // row that differs.
    bool same = keptFor(screen, fog);
    for (int y = 0; y < FogBand.h && same; ++y) {
        same =
            std::memcmp(screenRow(screen, y),
                        gMemo.before.data() + static_cast<size_t>(y) * rowBytes(), rowBytes()) == 0;
    }
    if (same) {
        for (int y = 0; y < FogBand.h; ++y) {
            std::memcpy(screenRow(screen, y),
                        gMemo.after.data() + static_cast<size_t>(y) * rowBytes(), rowBytes());
        }
        if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
        return;
    }
    // Taken before drawFog changes the pixels. The lock is then released because SDL does not
    // allow blits onto a locked surface.
    copyBand(gMemo.before.data(), screen);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    drawFog(screen, sheet, fog);
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) {
        // The first copy is already new while the second is from an earlier blend; clearing the
        // flag keeps the two from being used as a pair.
        gMemo.kept = false;
        return;
    }
    copyBand(gMemo.after.data(), screen);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    gMemo.kept = true;
    gMemo.fog = fog;
    gMemo.rmask = f->Rmask;
    gMemo.gmask = f->Gmask;
    gMemo.bmask = f->Bmask;
    gMemo.amask = f->Amask;
    gMemo.clip = screen->clip_rect;
}

void dropFogMemo() {
    // Assigning a fresh Memo also releases the vectors' memory, which clear() would hold on to.
    gMemo = Memo{};
}
