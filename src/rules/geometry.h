// Small shared geometry of the rules: 16-bit arithmetic (from files/wrap16.h), the ring wrap,
// depth lanes, boxes.
#pragma once

#include <cstdint>

#include "files/range.h"
#include "files/wrap16.h"

// A 0/1 flag flipped: 0 becomes 1, anything else 0.
constexpr int16_t toggled(int16_t v) {
    return v == 0 ? 1 : 0;
}

// The ring wrap of range x: past lastX comes 0, below 0 comes lastX; the overshoot is dropped.
constexpr int16_t wrapRangeX(int16_t x, int16_t lastX) {
    if (x > lastX) return 0;
    if (x < 0) return lastX;
    return x;
}

// The depth lane (1 to 8) of a row on the range.
int16_t depthLane(const RangeHeader& header, int16_t y);

// The depth step (1 to 7) of the mother ship at row y.
int16_t bossDepth(int16_t y);

struct Box {
    int16_t x1 = 0;
    int16_t y1 = 0;
    int16_t x2 = 0;
    int16_t y2 = 0;
};

// Strictly inside: a point on an edge is outside.
constexpr bool pointInBox(int16_t x, int16_t y, const Box& b) {
    return b.x1 < x && x < b.x2 && b.y1 < y && y < b.y2;
}

// Keypad direction codes: which way a direction moves along each axis (-1, 0 or +1).
constexpr int dirStepX(int16_t dir) {
    if (dir == 1 || dir == 4 || dir == 7) return -1;
    if (dir == 3 || dir == 6 || dir == 9) return 1;
    return 0;
}
constexpr int dirStepY(int16_t dir) {
    if (dir == 1 || dir == 2 || dir == 3) return 1;
    if (dir == 7 || dir == 8 || dir == 9) return -1;
    return 0;
}
constexpr bool facesLeft(int16_t dir) {
    return dirStepX(dir) < 0;
}
