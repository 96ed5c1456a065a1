// Screen offsets and visibility on the wrapping range.
#include "draw/placement.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"

namespace {

// The fixture's range has lastX 511; the view is 320 wide.
using Placement = DrawFixture;

TEST_F(Placement, ScreenXCountsThingsLeftOfTheViewFromLastX) {
    struct Case {
        int16_t view;
        int16_t x;
        int16_t expected;
    };
    const Case cases[] = {
        {100, 100, 0}, {100, 419, 319}, {100, 99, 510}, {411, 5, 105}, {411, 411, 0}, {0, 511, 511},
    };
    for (const Case& c : cases) {
        world.vport.x = c.view;
        EXPECT_EQ(screenX(world, c.x), c.expected) << "view " << c.view << ", x " << c.x;
    }
}

TEST_F(Placement, InViewLooksPastTheSeamOnlyWhenTheViewReachesIt) {
    struct Case {
        int16_t view;
        int16_t left;
        int16_t right;
        bool expected;
    };
    const Case cases[] = {
        // View 100 to 420, short of the seam.
        {100, 90, 110, true},
        {100, 410, 430, true},
        {100, 420, 440, true},
        {100, 421, 440, false},
        {100, 80, 99, false},
        {100, 0, 10, false},
        {190, 0, 5, false},
        // View 411 to 731: past lastX it shows range x 0 to 220.
        {411, -8, 12, true},
        {411, 215, 230, true},
        {411, 221, 240, false},
        {411, 400, 410, false},
        {411, 405, 415, true},
        {411, 505, 515, true},
        // View 191 to 511 ends on lastX: the tail is range x 0 alone.
        {191, -3, 0, true},
        {191, 1, 5, false},
    };
    for (const Case& c : cases) {
        world.vport.x = c.view;
        EXPECT_EQ(inView(world, c.left, c.right), c.expected)
            << "view " << c.view << ", span " << c.left << " to " << c.right;
    }
}

}  // namespace
