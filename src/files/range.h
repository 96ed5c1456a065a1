// The range: a ring of equally wide terrain segments, loaded from bmp/range.elf.
#pragma once

#include <cstdint>
#include <vector>

struct RangeHeader {
    int16_t segmentCount = 0;
    int16_t lastX = 0;  // segmentCount x segmentWidth - 1: the greatest range x
    int16_t floorY = 0;
    int16_t groundY = 0;
    int16_t pastureY = 0;
    int16_t slopeStep = 0;
    int16_t segmentWidth = 0;
    int16_t reserved = 0;
    int16_t backdrop = 0;
};

// Slope kinds of a segment.
namespace Slope {
constexpr int16_t Rising = 0;
constexpr int16_t Flat = 1;
constexpr int16_t Falling = 2;
}  // namespace Slope

struct RangeSegment {
    int16_t slope = 0;
    int16_t x = 0;  // left range x of the segment
    int16_t y = 0;  // screen row of the top of the ground
    int16_t surface = 0;
    int16_t fill = 0;
};

struct Range {
    RangeHeader header;
    std::vector<RangeSegment> segments;  // segmentCount + 1 entries once loaded

    // The segment under range x (index x / segmentWidth). An index outside the table, which
    // only a damaged saved game can produce, is held to the table's ends.
    const RangeSegment& segmentAt(int x) const;
    const RangeSegment& segment(int index) const;
};
