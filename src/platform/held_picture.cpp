// The held game's picture: darkened, with the pause sign in its middle.
#include "platform/held_picture.h"

#include <cstdint>
#include <initializer_list>

namespace {

// What is left of each colour: enough to see where the game stands, dark enough for the sign.
constexpr int kDimNumerator = 3;
constexpr int kDimDenominator = 8;
constexpr int kBarW = 14;
constexpr int kBarH = 48;
constexpr int kBarGap = 14;
constexpr int kEdge = 2;

void fill(SDL_Surface* out, int x, int y, int w, int h, Uint8 level) {
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
               static_cast<Uint16>(h)};
    SDL_FillRect(out, &r, SDL_MapRGB(out->format, level, level, level));
}

}  // namespace

void drawHeldPicture(SDL_Surface* screen, SDL_Surface* out) {
    if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
    if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
    for (int y = 0; y < screen->h; ++y) {
        const auto* in = static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch;
        auto* to = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int i = 0; i < screen->w * 3; ++i)
            to[i] = static_cast<uint8_t>(in[i] * kDimNumerator / kDimDenominator);
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    // Two light bars with dark edges, side by side in the middle.
    const int top = (out->h - kBarH) / 2;
    const int left = (out->w - 2 * kBarW - kBarGap) / 2;
    for (int x : {left, left + kBarW + kBarGap}) {
        fill(out, x - kEdge, top - kEdge, kBarW + 2 * kEdge, kBarH + 2 * kEdge, 16);
        fill(out, x, top, kBarW, kBarH, 232);
    }
}
