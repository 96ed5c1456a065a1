// Points, straight lines and boxes: the corners are ordered, the shape is dropped when it lies
// wholly outside the clip rectangle, and what is left is cut to it.
#include "draw/primitives/straight.h"

#include <utility>

#include "draw/primitives/pen.h"

namespace prim {

namespace {

// Lines and boxes become runs of a Pen cut to the clip rectangle. Pen::run checks no bounds, so
// hline, vline and box must order, reject and clamp their coordinates before calling it; pixel
// leaves the clipping to Pen::dot. Bounds are inclusive: a clip at x 0 of width 320 has right 319.
struct Bounds {
    int left, right, top, bottom;
};

Bounds boundsOf(const SDL_Rect& c) {
    return {c.x, c.x + c.w - 1, c.y, c.y + c.h - 1};
}

bool emptyClip(const SDL_Surface* s) {
    return s->clip_rect.w == 0 || s->clip_rect.h == 0;
}

}  // namespace

void pixel(SDL_Surface* s, Sint16 x, Sint16 y, Uint32 colour) {
    const Pen pen(s, colour);
    pen.dot(x, y);
}

void hline(SDL_Surface* s, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour) {
    if (emptyClip(s)) return;
    if (x1 > x2) std::swap(x1, x2);
    const Bounds b = boundsOf(s->clip_rect);
    // The row must be tested here, since y is passed to run unclamped.
    if (x2 < b.left || x1 > b.right || y < b.top || y > b.bottom) return;
    const Pen pen(s, colour);
    // With columns 0 to 319 in the clip, a line from -5 to 400 is cut to 0 to 319.
    pen.run(x1 < b.left ? b.left : x1, x2 > b.right ? b.right : x2, y);
}

void vline(SDL_Surface* s, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour) {
    if (emptyClip(s)) return;
    if (y1 > y2) std::swap(y1, y2);
    const Bounds b = boundsOf(s->clip_rect);
    if (x < b.left || x > b.right || y2 < b.top || y1 > b.bottom) return;
    // Made only after the rejections, as the Pen may lock the surface until it goes out of scope.
    const Pen pen(s, colour);
    const int top = y1 < b.top ? b.top : y1;
    const int bottom = y2 > b.bottom ? b.bottom : y2;
    for (int y = top; y <= bottom; ++y)
        pen.run(x, x, y);
}

void box(SDL_Surface* s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
    if (emptyClip(s)) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const Bounds b = boundsOf(s->clip_rect);
    if (x2 < b.left || x1 > b.right || y2 < b.top || y1 > b.bottom) return;
    const int left = x1 < b.left ? b.left : x1;
    const int right = x2 > b.right ? b.right : x2;
    const int top = y1 < b.top ? b.top : y1;
    const int bottom = y2 > b.bottom ? b.bottom : y2;
    // One Pen serves all the rows, so a surface that needs locking is locked once; each pixel is
    // visited once, so a translucent box blends evenly.
    const Pen pen(s, colour);
    for (int y = top; y <= bottom; ++y)
        pen.run(left, right, y);
}

}  // namespace prim
