// Lines: the ends are moved onto the clip rectangle's edges in single precision, the outer end
// first, and the pixels between them are stepped. Opaque lines step the count of pixels along
// the long axis; translucent ones step a midpoint error term, leaning towards the positive
// direction on a tie. The two give different pixels for some lines, and both are kept.
#include "draw/primitives/line.h"

#include <cstdlib>
#include <utility>

#include "draw/primitives/pen.h"
#include "draw/primitives/straight.h"

namespace prim {

namespace {

enum Outside { Left = 1, Right = 2, Below = 4, Above = 8 };

int outsideCode(int x, int y, int left, int top, int right, int bottom) {
    int code = 0;
    if (x < left) {
        code |= Left;
    } else if (x > right) {
        code |= Right;
    }
    if (y < top) {
        code |= Above;
    } else if (y > bottom) {
        code |= Below;
    }
    return code;
}

// A float offset turned into a 16-bit step, as the coordinates are 16-bit.
Sint16 step16(float v) {
    return static_cast<Sint16>(static_cast<int>(v));
}

// Cuts the line to the clip rectangle; false when nothing of it is left.
bool clipLine(const SDL_Rect& c, Sint16& x1, Sint16& y1, Sint16& x2, Sint16& y2) {
    const int left = c.x, right = c.x + c.w - 1, top = c.y, bottom = c.y + c.h - 1;
    for (;;) {
        int code1 = outsideCode(x1, y1, left, top, right, bottom);
        int code2 = outsideCode(x2, y2, left, top, right, bottom);
        if ((code1 | code2) == 0) return true;
        if ((code1 & code2) != 0) return false;
        if (code1 == 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(code1, code2);
        }
        const float m = x2 != x1 ? static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1) : 1.0f;
        if (code1 & Left) {
            y1 = static_cast<Sint16>(y1 + step16(static_cast<float>(left - x1) * m));
            x1 = static_cast<Sint16>(left);
        } else if (code1 & Right) {
            y1 = static_cast<Sint16>(y1 + step16(static_cast<float>(right - x1) * m));
            x1 = static_cast<Sint16>(right);
        } else if (code1 & Below) {
            if (x2 != x1)
                x1 = static_cast<Sint16>(x1 + step16(static_cast<float>(bottom - y1) / m));
            y1 = static_cast<Sint16>(bottom);
        } else {
            if (x2 != x1) x1 = static_cast<Sint16>(x1 + step16(static_cast<float>(top - y1) / m));
            y1 = static_cast<Sint16>(top);
        }
    }
}

// Opaque: as many pixels as the long axis spans, the short axis advancing when its running
// sum of spans reaches the long span.
void stepCounted(const Pen& pen, int x, int y, int dx, int dy) {
    const int sx = dx >= 0 ? 1 : -1;
    const int sy = dy >= 0 ? 1 : -1;
    int along = sx * dx + 1;
    int across = sy * dy + 1;
    int ax = sx, ay = 0, bx = 0, by = sy;  // a step along, a step across
    if (along < across) {
        std::swap(along, across);
        ax = 0;
        ay = sy;
        bx = sx;
        by = 0;
    }
    int sum = 0;
    for (int i = 0; i < along; ++i) {
        pen.dot(x, y);
        x += ax;
        y += ay;
        sum += across;
        if (sum >= along) {
            sum -= along;
            x += bx;
            y += by;
        }
    }
}

// Translucent: the midpoint rule from one end to the other, each pixel drawn once.
void stepMidpoint(const Pen& pen, int x, int y, int x2, int y2) {
    const int dx = x2 - x, dy = y2 - y;
    const int sx = dx >= 0 ? 1 : -1;
    const int sy = dy >= 0 ? 1 : -1;
    const int ax = std::abs(dx) << 1;
    const int ay = std::abs(dy) << 1;
    if (ax > ay) {
        int d = ay - (ax >> 1);
        while (x != x2) {
            pen.dot(x, y);
            if (d > 0 || (d == 0 && sx == 1)) {
                y += sy;
                d -= ax;
            }
            x += sx;
            d += ay;
        }
    } else {
        int d = ax - (ay >> 1);
        while (y != y2) {
            pen.dot(x, y);
            if (d > 0 || (d == 0 && sy == 1)) {
                x += sx;
                d -= ay;
            }
            y += sy;
            d += ax;
        }
    }
    pen.dot(x, y);
}

}  // namespace

void line(SDL_Surface* s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
    if (s->clip_rect.w == 0 || s->clip_rect.h == 0) return;
    if (!clipLine(s->clip_rect, x1, y1, x2, y2)) return;
    if (x1 == x2) {
        vline(s, x1, y1, y2, colour);
        return;
    }
    if (y1 == y2) {
        hline(s, x1, x2, y1, colour);
        return;
    }
    const Pen pen(s, colour);
    if ((colour & 0xFF) == SDL_ALPHA_OPAQUE) {
        stepCounted(pen, x1, y1, x2 - x1, y2 - y1);
    } else {
        stepMidpoint(pen, x1, y1, x2, y2);
    }
}

}  // namespace prim
