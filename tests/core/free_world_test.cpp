// The exit path's release of the world tables.
#include <gtest/gtest.h>

#include "rules/free_world.h"

namespace {

TEST(FreeWorld, ReleasesTheRangeTheCatalogueAndTheHerd) {
    World w;
    w.range.header.segmentCount = 2;
    w.range.segments.assign(3, RangeSegment{});
    w.sprites.spriteCount = 1;
    w.sprites.entries.assign(2, Sprite{});
    w.sprites.entries[0].frames.assign(4, Rect16{});
    w.herdSize = 13;
    w.herd.reset(new Cow[14]());

    freeWorld(w);
    EXPECT_EQ(w.range.segments.capacity(), 0u);
    EXPECT_EQ(w.sprites.entries.capacity(), 0u);
    EXPECT_EQ(w.sprites.spriteCount, 0);
    EXPECT_EQ(w.herd, nullptr);
    EXPECT_EQ(w.herdSize, 0);
    EXPECT_TRUE(w.cows().empty());
    EXPECT_EQ(w.range.header.segmentCount, 2);  // the header is no table: it stays

    freeWorld(w);  // nothing left to release is no fault
    EXPECT_EQ(w.herd, nullptr);
}

}  // namespace
