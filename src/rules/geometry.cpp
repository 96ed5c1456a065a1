// Depth lanes of the range and depth steps of the mother ship.
#include "rules/geometry.h"

int16_t depthLane(const RangeHeader& header, int16_t y) {
    const int base = header.pastureY - header.groundY / 2;
    int16_t lane = 1;
    for (int t = 26; t <= 122; t += 16) {
        if (y > wrap16(base + t)) ++lane;
    }
    return lane;
}

int16_t bossDepth(int16_t y) {
    static constexpr int16_t kThresholds[] = {35, 60, 85, 110, 135, 160};
    int16_t step = 1;
    for (int16_t t : kThresholds) {
        if (t <= y) ++step;
    }
    return step;
}
