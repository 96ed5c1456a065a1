// The drawing primitives of the browser build against Debian's SDL_gfx: many random shapes,
// clip rectangles and colours, drawn both ways over the same pattern, must give the same bytes.
#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "draw/primitives/line.h"
#include "draw/primitives/round.h"
#include "draw/primitives/straight.h"

namespace {

// Small enough for tens of thousands of cases, yet a round shape of radius 60, 121 pixels across,
// can still hang over opposite edges at once.
constexpr int kW = 96, kH = 72;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Channel masks for a 24-bit surface. There is no alpha mask, so a colour's alpha only steers
// blending and is not stored.
struct Masks {
    Uint32 r, g, b;
};
// The screen's layout on this machine and the reverse one.
constexpr Masks kLayouts[] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0x0000FF, 0x00FF00, 0xFF0000}};

// The deleter frees the surface when a case ends, also when an assertion leaves the loop early. A
// failed creation gives a null pointer, which the caller has to check before painting.
SurfacePtr makeSurface(const Masks& m) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, 24, m.r, m.g, m.b, 0),
                      &SDL_FreeSurface);
}

// Gives translucent shapes a varied background to blend with, so an error in blending or position
// shows up. Bytes wrap modulo 256: row 1, byte 2, salt 3 gives 14 + 13 + 87 = 114. Both surfaces
// of a case need the same salt, or they differ before anything is drawn.
void paintPattern(SDL_Surface* s, unsigned salt) {
    for (int y = 0; y < kH; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int i = 0; i < kW * 3; ++i)
            row[i] = static_cast<Uint8>(i * 7 + y * 13 + salt * 29);
    }
}

// The first differing pixel, or an empty string.
std::string firstDifference(const SDL_Surface* a, const SDL_Surface* b) {
    // Scans the whole surface and not just the clip rectangle, so a stray write outside the clip
    // counts as a difference. Padding after the last pixel of a row is not compared.
    for (int y = 0; y < kH; ++y) {
        const auto* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < kW; ++x) {
            if (std::memcmp(p + x * 3, q + x * 3, 3) != 0) {
                std::ostringstream out;
                out << "pixel " << x << "," << y;
                return out.str();
            }
        }
    }
    return {};
}

// One shape ready to be drawn by either library. The closures run after the function that made
// them has returned, so they must hold their coordinates and colour by value.
struct Draw {
    std::string what;
    std::function<void(SDL_Surface*)> gfx;
    std::function<void(SDL_Surface*)> ours;
};

class RandomShapes {
  public:
    // A fixed seed repeats the same sequence with the same standard library, so a failing case
    // number can be reached again. Adding or removing a draw changes the cases after it.
    explicit RandomShapes(unsigned seed) : rng_(seed) {}

    // Both ends are included, and lo must not exceed hi.
    int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // For the width of 96 this gives -40 to 136, so shapes start inside, beside and across the
    // edges.
    Sint16 coord(int extent) { return static_cast<Sint16>(in(-40, extent + 40)); }

    // Opaque, clear and translucent colours in equal shares.
    Uint32 colour() {
        // Colours are packed with red in the top byte and alpha in the lowest. The cast comes
        // before the shift because 0xFFFFFF << 8 does not fit a signed int.
        const auto rgb = static_cast<Uint32>(in(0, 0xFFFFFF)) << 8;
        const int kind = in(0, 2);
        // The clear share takes alpha 0 to 8, so it also covers barely visible colours, where
        // rounding in the blend matters.
        return rgb | (kind == 0   ? 0xFFu
                      : kind == 1 ? static_cast<Uint32>(in(0, 8))
                                  : static_cast<Uint32>(in(1, 254)));
    }

    // The whole surface, a part of it, a part reaching past its edge, or nothing.
    SDL_Rect clip() {
        switch (in(0, 3)) {
            case 0:
                return {0, 0, kW, kH};
            case 1:
                return {0, 0, 0, 0};
            // Values 2 and 3 both land here, so half the clips are partial ones. With x = 90 and a
            // width of 50 the rectangle reaches to 140, and SDL cuts it to the 6 columns that
            // exist.
            default: {
                const auto x = static_cast<Sint16>(in(0, kW - 1));
                const auto y = static_cast<Sint16>(in(0, kH - 1));
                return {x, y, static_cast<Uint16>(in(1, kW)), static_cast<Uint16>(in(1, kH))};
            }
        }
    }

  private:
    std::mt19937 rng_;
};

// Draws `cases` shapes of one kind both ways on both layouts and reports the first difference.
void expectSameAsGfx(unsigned seed, int cases, const std::function<Draw(RandomShapes&)>& make) {
    RandomShapes random(seed);
    for (int n = 0; n < cases; ++n) {
        // Even cases use the first layout and odd ones the second, so a mix-up of red and blue
        // cannot hide.
        const Masks& layout = kLayouts[n % 2];
        SurfacePtr byGfx = makeSurface(layout), byOurs = makeSurface(layout);
        ASSERT_TRUE(byGfx && byOurs);
        paintPattern(byGfx.get(), static_cast<unsigned>(n));
        paintPattern(byOurs.get(), static_cast<unsigned>(n));
        SDL_Rect clip = random.clip();
        SDL_SetClipRect(byGfx.get(), &clip);
        SDL_SetClipRect(byOurs.get(), &clip);
        // The random values are drawn once here and shared by both closures. Calling make for each
        // surface would compare two different shapes.
        const Draw d = make(random);
        d.gfx(byGfx.get());
        d.ours(byOurs.get());
        const std::string diff = firstDifference(byGfx.get(), byOurs.get());
        // Stops at the first mismatch, so one broken primitive does not flood the log with
        // thousands of failures.
        ASSERT_EQ(diff, "") << d.what << " clip " << clip.x << "," << clip.y << " " << clip.w << "x"
                            << clip.h << " case " << n;
    }
}

// Colours are printed in decimal, so opaque black appears as 255.
std::string describe(const char* name, std::initializer_list<long> values) {
    std::ostringstream out;
    out << name;
    for (long v : values)
        out << " " << v;
    return out.str();
}

TEST(Primitives, BoxesAndStraightLinesMatchGfx) {
    expectSameAsGfx(11, 20000, [](RandomShapes& r) {
        const Sint16 x1 = r.coord(kW), y1 = r.coord(kH);
        // Thin boxes and single points come often, as the game draws them.
        const Sint16 x2 = r.in(0, 3) == 0 ? x1 : r.coord(kW);
        // One time in four an axis collapses, so about one box in sixteen is a single point.
        // Otherwise the second corner may lie before the first, which tests reversed ends as well.
        const Sint16 y2 = r.in(0, 3) == 0 ? y1 : r.coord(kH);
        const Uint32 c = r.colour();
        switch (r.in(0, 3)) {
            case 0:
                return Draw{describe("box", {x1, y1, x2, y2, c}),
                            [=](SDL_Surface* s) { boxColor(s, x1, y1, x2, y2, c); },
                            [=](SDL_Surface* s) { prim::box(s, x1, y1, x2, y2, c); }};
            case 1:
                return Draw{describe("hline", {x1, x2, y1, c}),
                            [=](SDL_Surface* s) {
                                // Unpacks the colour into channels: 0x12345680 becomes 0x12, 0x34,
                                // 0x56 and alpha 0x80.
                                hlineRGBA(s, x1, x2, y1, c >> 24, c >> 16 & 255, c >> 8 & 255,
                                          c & 255);
                            },
                            [=](SDL_Surface* s) { prim::hline(s, x1, x2, y1, c); }};
            case 2:
                return Draw{describe("vline", {x1, y1, y2, c}),
                            [=](SDL_Surface* s) { vlineColor(s, x1, y1, y2, c); },
                            [=](SDL_Surface* s) { prim::vline(s, x1, y1, y2, c); }};
            default:
                return Draw{describe("pixel", {x1, y1, c}),
                            [=](SDL_Surface* s) { pixelColor(s, x1, y1, c); },
                            [=](SDL_Surface* s) { prim::pixel(s, x1, y1, c); }};
        }
    });
}

TEST(Primitives, LinesMatchGfx) {
    expectSameAsGfx(12, 30000, [](RandomShapes& r) {
        // Ends far outside the surface too, to work the cut against every edge.
        const auto far = [&](int extent) { return static_cast<Sint16>(r.in(-300, extent + 300)); };
        const Sint16 x1 = far(kW), y1 = far(kH);
        // One line in six is forced vertical, and likewise horizontal below, since random ends
        // would seldom line up.
        const Sint16 x2 = r.in(0, 5) == 0 ? x1 : far(kW);
        const Sint16 y2 = r.in(0, 5) == 0 ? y1 : far(kH);
        const Uint32 c = r.colour();
        return Draw{describe("line", {x1, y1, x2, y2, c}),
                    [=](SDL_Surface* s) { lineColor(s, x1, y1, x2, y2, c); },
                    [=](SDL_Surface* s) { prim::line(s, x1, y1, x2, y2, c); }};
    });
}

TEST(Primitives, CirclesAndEllipsesMatchGfx) {
    expectSameAsGfx(13, 20000, [](RandomShapes& r) {
        const Sint16 x = r.coord(kW), y = r.coord(kH);
        // One radius in six comes from -1 to 2, so negative, zero and tiny sizes turn up often.
        const auto radius = [&] {
            return static_cast<Sint16>(r.in(0, 5) == 0 ? r.in(-1, 2) : r.in(0, 60));
        };
        const Uint32 c = r.colour();
        if (r.in(0, 1) == 0) {
            const Sint16 rad = radius();
            return Draw{describe("circle", {x, y, rad, c}),
                        [=](SDL_Surface* s) { filledCircleColor(s, x, y, rad, c); },
                        [=](SDL_Surface* s) { prim::filledCircle(s, x, y, rad, c); }};
        }
        // The two radii are drawn separately, so an ellipse may be flat in one direction and large
        // in the other.
        const Sint16 rx = radius(), ry = radius();
        return Draw{describe("ellipse", {x, y, rx, ry, c}),
                    [=](SDL_Surface* s) { filledEllipseColor(s, x, y, rx, ry, c); },
                    [=](SDL_Surface* s) { prim::filledEllipse(s, x, y, rx, ry, c); }};
    });
}

TEST(Primitives, PiesMatchGfx) {
    expectSameAsGfx(14, 20000, [](RandomShapes& r) {
        const Sint16 x = r.coord(kW), y = r.coord(kH);
        const auto rad = static_cast<Sint16>(r.in(0, 5) == 0 ? r.in(-1, 2) : r.in(0, 60));
        // Angles past a turn and below zero as well as the usual ones.
        const auto angle = [&] { return static_cast<Sint16>(r.in(-400, 800)); };
        // The angles are independent, so the start may exceed the end, as in a pie from 350 to 20
        // that passes through zero.
        const Sint16 start = angle(), end = angle();
        const Uint32 c = r.colour();
        return Draw{describe("pie", {x, y, rad, start, end, c}),
                    [=](SDL_Surface* s) { filledPieColor(s, x, y, rad, start, end, c); },
                    [=](SDL_Surface* s) { prim::filledPie(s, x, y, rad, start, end, c); }};
    });
}

}  // namespace
