// Fork streaks: placement on the wrapping range, edge cuts and the colour ramp.
#include "draw/streaks.h"

#include "draw/blend_line.h"
#include "rules/geometry.h"

namespace {

constexpr int16_t kScreenWidth = 320;
constexpr int16_t kShortestDrawn = 32;
constexpr int kSegments = 8;

struct Rgba {
    Uint8 r, g, b, a;
};

// Segment k from the thrower's end: redder and more opaque towards the far end.
constexpr Rgba rampColour(int k) {
    return Rgba{static_cast<Uint8>(175 + 10 * k), static_cast<Uint8>(141 - 10 * k),
                static_cast<Uint8>(69 - 8 * k), static_cast<Uint8>(192 + 8 * k)};
}

// The ramp's eight colours ready to blend on one screen, made once for all the streaks.
struct Ramp {
    explicit Ramp(SDL_Surface* screen)
        : segments{blender(screen, 0), blender(screen, 1), blender(screen, 2), blender(screen, 3),
                   blender(screen, 4), blender(screen, 5), blender(screen, 6), blender(screen, 7)} {
    }
    static LineBlender blender(SDL_Surface* screen, int k) {
        const Rgba c = rampColour(k);
        return LineBlender(screen, c.r, c.g, c.b, c.a);
    }
    LineBlender segments[kSegments];
};

void drawStreakIn(const Ramp& ramp, int16_t x, int16_t y, int16_t length, int16_t dir) {
    const int16_t seg = wrap16(length / kSegments);
    const int16_t below = wrap16(y + 1);
    for (int k = 0; k < kSegments; ++k) {
        const LineBlender& colour = ramp.segments[dir == Dir::Right ? k : kSegments - 1 - k];
        // Both end columns are drawn, so neighbouring segments share one blended column.
        const int16_t end = wrap16(x + seg);
        colour.line(x, end, y);
        colour.line(x, end, below);
        x = end;
    }
}

}  // namespace

void drawStreak(SDL_Surface* screen, int16_t x, int16_t y, int16_t length, int16_t dir) {
    drawStreakIn(Ramp(screen), x, y, length, dir);
}

void drawForks(SDL_Surface* screen, SDL_Surface* /*sheet*/, const World& w) {
    const int16_t viewX = w.vport.x;
    const bool viewReachesSeam = viewX + kScreenWidth > w.lastX();
    const Ramp ramp(screen);
    for (const Fork& fork : w.forks) {
        if (fork.state == ForkState::Free || fork.reach < kShortestDrawn) continue;

        // Fork x never wraps; a fork left of the view shows past the seam only when the view
        // reaches the seam.
        int16_t sx = wrap16(fork.x - viewX);
        if (viewReachesSeam && sx < 0) sx = wrap16(fork.x + w.lastX() - viewX);

        int16_t length = fork.reach;
        int16_t left = sx;
        if (fork.dir == Dir::Right) {
            if (sx + length > kScreenWidth) length = wrap16(kScreenWidth - sx);
            if (sx < 0) continue;
        } else if (fork.dir == Dir::Left) {
            left = wrap16(sx - length);
            if (left < 0) {
                left = 0;
                length = sx;
                if (length < 0) continue;
            }
        } else if (sx < 0) {
            continue;
        }
        drawStreakIn(ramp, left, fork.y, length, fork.dir);
    }
}
