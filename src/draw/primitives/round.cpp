// Circles by the midpoint rule, ellipses by a fixed-point (1/64) walk of the quarter arc, pies as
// a fan of points three pixels apart along the arc filled by scanning rows. Every sum is kept
// in 16 bits where the coordinates are, so shapes near the edge of the 16-bit range wrap alike.
#include "draw/primitives/round.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "draw/primitives/line.h"
#include "draw/primitives/straight.h"

namespace prim {

namespace {

Sint16 s16(int v) {
    return static_cast<Sint16>(v);
}

// False when the square around (x, y) of half-size r misses the clip rectangle.
bool boundsVisible(const SDL_Surface* s, Sint16 x, Sint16 y, Sint16 rx, Sint16 ry) {
    const SDL_Rect& c = s->clip_rect;
    if (s16(x + rx) < c.x) return false;
    if (s16(x - rx) > c.x + c.w - 1) return false;
    if (s16(y + ry) < c.y) return false;
    if (s16(y - ry) > c.y + c.h - 1) return false;
    return true;
}

// A row mirrored about the centre row, or the centre row alone.
void mirroredRows(SDL_Surface* s, int x1, int x2, Sint16 y, int dy, Uint32 colour) {
    if (dy > 0) {
        hline(s, s16(x1), s16(x2), s16(y + dy), colour);
        hline(s, s16(x1), s16(x2), s16(y - dy), colour);
    } else {
        hline(s, s16(x1), s16(x2), y, colour);
    }
}

// Where an edge from x1 to x2 crosses the row `down` rows below its top, of `rows`, in 16.16
// fixed point; for shapes far larger than the screen, where 32-bit sums would overflow, the
// result is taken modulo 2^32.
int crossing(int down, int rows, int x1, int x2) {
    const int64_t along = (int64_t{65536} * down) / rows;
    return static_cast<int>(static_cast<uint32_t>(along * (x2 - x1) + int64_t{65536} * x1));
}

// Scans rows of the polygon: each row's crossings with the edges in 16.16 fixed point, paired
// off in order, each pair's span drawn from the pixel after the left crossing to the one before
// the right. The bottom row counts the edges that end on it.
void filledPolygon(SDL_Surface* s, const std::vector<Sint16>& vx, const std::vector<Sint16>& vy,
                   Uint32 colour) {
    const int n = static_cast<int>(vx.size());
    const int miny = *std::min_element(vy.begin(), vy.end());
    const int maxy = *std::max_element(vy.begin(), vy.end());
    std::vector<int> crossings;
    for (int y = miny; y <= maxy; ++y) {
        crossings.clear();
        for (int i = 0; i < n; ++i) {
            const int from = i == 0 ? n - 1 : i - 1;
            int y1 = vy[from], y2 = vy[i], x1 = vx[from], x2 = vx[i];
            if (y1 == y2) continue;
            if (y1 > y2) {
                std::swap(y1, y2);
                std::swap(x1, x2);
            }
            if ((y >= y1 && y < y2) || (y == maxy && y > y1 && y <= y2))
                crossings.push_back(crossing(y - y1, y2 - y1, x1, x2));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            int xa = crossings[i] + 1;
            xa = (xa >> 16) + ((xa & 32768) >> 15);
            int xb = crossings[i + 1] - 1;
            xb = (xb >> 16) + ((xb & 32768) >> 15);
            hline(s, s16(xa), s16(xb), s16(y), colour);
        }
    }
}

}  // namespace

void filledCircle(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 radius, Uint32 colour) {
    if (s->clip_rect.w == 0 || s->clip_rect.h == 0 || radius < 0) return;
    if (radius == 0) {
        pixel(s, x, y, colour);
        return;
    }
    if (!boundsVisible(s, x, y, radius, radius)) return;
    Sint16 cx = 0, cy = radius;
    Sint16 lastCx = -1, lastCy = -1;
    Sint16 df = s16(1 - radius), dE = 3, dSE = s16(-2 * radius + 5);
    do {
        if (lastCy != cy) {
            mirroredRows(s, s16(x - cx), s16(x + cx), y, cy, colour);
            lastCy = cy;
        }
        if (lastCx != cx) {
            if (cx != cy) mirroredRows(s, s16(x - cy), s16(x + cy), y, cx, colour);
            lastCx = cx;
        }
        if (df < 0) {
            df = s16(df + dE);
            dE = s16(dE + 2);
            dSE = s16(dSE + 2);
        } else {
            df = s16(df + dSE);
            dE = s16(dE + 2);
            dSE = s16(dSE + 4);
            --cy;
        }
        ++cx;
    } while (cx <= cy);
}

void filledEllipse(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 rx, Sint16 ry, Uint32 colour) {
    if (s->clip_rect.w == 0 || s->clip_rect.h == 0 || rx < 0 || ry < 0) return;
    if (rx == 0) {
        vline(s, x, s16(y - ry), s16(y + ry), colour);
        return;
    }
    if (ry == 0) {
        hline(s, s16(x - rx), s16(x + rx), y, colour);
        return;
    }
    if (!boundsVisible(s, x, y, rx, ry)) return;
    // The walk runs along the longer radius; the rows of the other follow by proportion.
    const bool wide = rx > ry;
    const int major = wide ? rx : ry;
    const int minor = wide ? ry : rx;
    int lastOuter = 0xFFFF, lastInner = 0xFFFF;  // the rows (wide) or columns last drawn
    int ix = 0, iy = major * 64;
    int h, i;
    do {
        h = (ix + 32) >> 6;
        i = (iy + 32) >> 6;
        const int j = (h * minor) / major;
        const int k = (i * minor) / major;
        if (wide) {
            if (lastOuter != k && lastInner != k) {
                mirroredRows(s, x - h, x + h, y, k, colour);
                lastOuter = k;
            }
            if (lastInner != j && lastOuter != j && k != j) {
                mirroredRows(s, x - i, x + i, y, j, colour);
                lastInner = j;
            }
        } else {
            if (lastInner != i && lastOuter != i) {
                mirroredRows(s, x - j, x + j, y, i, colour);
                lastInner = i;
            }
            if (lastOuter != h && lastInner != h && i != h) {
                mirroredRows(s, x - k, x + k, y, h, colour);
                lastOuter = h;
            }
        }
        ix = ix + iy / major;
        iy = iy - ix / major;
    } while (i > h);
}

void filledPie(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 radius, Sint16 start, Sint16 end,
               Uint32 colour) {
    if (s->clip_rect.w == 0 || s->clip_rect.h == 0 || radius < 0) return;
    start = s16(start % 360);
    end = s16(end % 360);
    if (radius == 0) {
        pixel(s, x, y, colour);
        return;
    }
    if (!boundsVisible(s, x, y, radius, radius)) return;
    const double r = radius;
    const double step = 3.0 / r;
    const double from = start * (2.0 * M_PI / 360.0);
    double to = end * (2.0 * M_PI / 360.0);
    if (start > end) to += 2.0 * M_PI;
    std::vector<Sint16> vx{x}, vy{y};
    auto addPoint = [&](double angle) {
        vx.push_back(s16(x + static_cast<int>(r * std::cos(angle))));
        vy.push_back(s16(y + static_cast<int>(r * std::sin(angle))));
    };
    addPoint(from);
    for (double angle = from; angle < to;) {
        angle += step;
        if (angle > to) angle = to;
        addPoint(angle);
    }
    if (vx.size() < 3) {
        line(s, vx[0], vy[0], vx[1], vy[1], colour);
        return;
    }
    filledPolygon(s, vx, vy, colour);
}

}  // namespace prim
