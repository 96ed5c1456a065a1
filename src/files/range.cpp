// Bounds-safe access to the range table.
#include "files/range.h"

#include <cstddef>

namespace {
// Looks up range segments without leaving the table; an empty table yields this shared default
// segment.
const RangeSegment kEmptySegment{};
}

const RangeSegment& Range::segment(int index) const {
    if (segments.empty()) return kEmptySegment;
    if (index < 0) index = 0;
    if (static_cast<std::size_t>(index) >= segments.size())
        index = static_cast<int>(segments.size()) - 1;
    return segments[static_cast<std::size_t>(index)];
}

const RangeSegment& Range::segmentAt(int x) const {
    // Guards the division below against a zero width. With width 10, x 25 gives index 2.
    if (header.segmentWidth <= 0) return segment(0);
    return segment(x / header.segmentWidth);
}
