// Screen placement on the wrapping range, visibility, slopes under things, animation frames.
#include "draw/placement.h"

#include "rules/geometry.h"

// Places things on the wrapping range relative to the view's start at vport.x, and picks the slope
// and frame a sprite needs. spriteInView turns a centre and a frame width into the span inView
// tests. With the view at 900 and lastX 1000, x 50 gives 50 + 1000 - 900 = 150.
int16_t screenX(const World& w, int16_t x) {
    const int16_t viewX = w.vport.x;
    if (x >= viewX) return wrap16(x - viewX);
    return wrap16(x + w.lastX() - viewX);
}

bool inView(const World& w, int16_t left, int16_t right) {
    const int16_t start = w.vport.x;
    const int16_t end = wrap16(start + w.vport.w);
    const int16_t last = w.lastX();
    auto within = [](int16_t v, int16_t lo, int16_t hi) { return lo <= v && v <= hi; };
    if (end < last) return within(right, start, end) || within(left, start, end);
    // The view runs over the seam: its tail shows range x 0 to end - last.
    const int16_t tail = wrap16(end - last);
    // With start 900, width 320 and lastX 1000, tail is 220, so a span from 100 to 140 counts
    // although it lies before start.
    return within(right, start, last) || within(left, start, last) || right <= tail || left <= tail;
}

bool spriteInView(const World& w, int16_t x, int16_t sprite) {
    const int16_t half = wrap16(w.sprites.frameWidth(sprite) / 2);
    return inView(w, wrap16(x - half), wrap16(x + half));
}

int16_t effectiveSlope(const World& w, int16_t x, bool facingLeft) {
    const int16_t slope = w.range.segmentAt(x).slope;
    if (!facingLeft) return slope;
    if (slope == Slope::Rising) return Slope::Falling;
    if (slope == Slope::Falling) return Slope::Rising;
    return slope;
}

// A frame beyond the count, as after a change to a shorter sprite, also goes back to 0.
int16_t nextFrame(const World& w, int16_t frame, int16_t sprite) {
    const int16_t next = wrap16(frame + 1);
    return next >= w.sprites.at(sprite).frameCount ? 0 : next;
}
