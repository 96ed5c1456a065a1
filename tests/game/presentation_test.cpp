// Presenting the game's 320 x 240 picture at a whole scale: each pixel an N x N block, in the
// usual 32-bit layout and through the general path for other pixel formats.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/window.h"

namespace {

// A picture in which every pixel has a colour of its own.
SDL_Surface* patternedScreen() {
    SDL_Surface* s =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
            p[0] = static_cast<uint8_t>(x);          // blue
            p[1] = static_cast<uint8_t>(y);          // green
            p[2] = static_cast<uint8_t>(x ^ y ^ 1);  // red
        }
    return s;
}

TEST(Presentation, EveryPixelBecomesABlockWhereverItIsPut) {
    SDL_Surface* screen = patternedScreen();
    const struct {
        int bits;
        Uint32 r, g, b;
        int scale, x, y;
    } cases[] = {
        {32, 0xFF0000, 0x00FF00, 0x0000FF, 4, 320, 60},  // 1080p fullscreen, centred
        {32, 0xFF0000, 0x00FF00, 0x0000FF, 3, 0, 0},     // the window
        {32, 0x0000FF, 0x00FF00, 0xFF0000, 2, 1, 2},     // red and blue the other way round
        {24, 0xFF0000, 0x00FF00, 0x0000FF, 2, 0, 0},    {16, 0xF800, 0x07E0, 0x001F, 1, 3, 0},
    };
    for (const auto& c : cases) {
        SDL_Surface* video =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 320 * c.scale + 2 * c.x, 240 * c.scale + 2 * c.y,
                                 c.bits, c.r, c.g, c.b, 0);
        SDL_FillRect(video, nullptr, SDL_MapRGB(video->format, 9, 9, 9));
        scaleInto(screen, video, c.scale, c.x, c.y);
        int wrong = 0;
        const int bpp = video->format->BytesPerPixel;
        for (int y = 0; y < video->h && wrong < 3; ++y)
            for (int x = 0; x < video->w && wrong < 3; ++x) {
                const auto* p =
                    static_cast<const uint8_t*>(video->pixels) + y * video->pitch + x * bpp;
                Uint32 value = 0;
                std::memcpy(&value, p, static_cast<size_t>(bpp));
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(value, video->format, &r, &g, &b);
                // Outside the picture the border is left as it was.
                Uint8 wr = 0, wg = 0, wb = 0;
                SDL_GetRGB(SDL_MapRGB(video->format, 9, 9, 9), video->format, &wr, &wg, &wb);
                const int sx = (x - c.x) / c.scale;
                const int sy = (y - c.y) / c.scale;
                if (x >= c.x && y >= c.y && sx < 320 && sy < 240) {
                    SDL_GetRGB(SDL_MapRGB(video->format, static_cast<Uint8>(sx ^ sy ^ 1),
                                          static_cast<Uint8>(sy), static_cast<Uint8>(sx)),
                               video->format, &wr, &wg, &wb);
                }
                if (r != wr || g != wg || b != wb) {
                    ++wrong;
                    ADD_FAILURE() << c.bits << " bits, scale " << c.scale << ": (" << x << ", " << y
                                  << ")";
                }
            }
        SDL_FreeSurface(video);
    }
    SDL_FreeSurface(screen);
}

TEST(Presentation, TheFittingScaleIsTheLargestWholeOne) {
    EXPECT_EQ(fittingScale(1920, 1080), 4);  // 1280 x 960 on a 1080p display
    EXPECT_EQ(fittingScale(1280, 1024), 4);
    EXPECT_EQ(fittingScale(1366, 768), 3);
    EXPECT_EQ(fittingScale(3840, 2160), 9);
    EXPECT_EQ(fittingScale(640, 200), 1) << "never below 1";
}

}  // namespace
