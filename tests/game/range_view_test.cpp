// The range painted column by column under the viewport, and the fog band.
#include <gtest/gtest.h>

#include <vector>

#include "draw/range_view.h"
#include "draw_fixture.h"

namespace {

class RangeView : public DrawFixture {
  protected:
    void draw() { drawRange(screen.get(), sheet.get(), world); }
    bool screenUntouched() const {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (pixelAt(screen.get(), x, y) != kBlank) return false;
        return true;
    }
};

SheetPixel backdrop(int row, int col) {
    return sheetPixel(kBackdropSprite, 0, row, col);
}
SheetPixel fill(int row, int col) {
    return sheetPixel(kFillSprite, 0, row, col);
}
SheetPixel surface(int segment, int row, int col) {
    return sheetPixel(kFirstSurfaceSprite + segment, 0, row, col);
}

// Segments 32 wide, flat with the ground at row 150: backdrop tiles at rows 0, 40, 80, 120,
// the surface at 150 to 165, fill tiles from row 166 on.
TEST_F(RangeView, ViewAtZeroStartsWithSegmentZeroAtColumnZero) {
    world.vport.x = 0;
    draw();
    expectProbes({
        {0, 0, backdrop(0, 0)},
        {31, 0, backdrop(0, 31)},
        {32, 0, backdrop(0, 0)},
        {0, 149, backdrop(29, 0)},
        {5, 150, surface(0, 0, 5)},
        {40, 150, surface(1, 0, 8)},
        {319, 165, surface(9, 15, 31)},
        {0, 166, fill(0, 0)},
        {0, 196, fill(0, 0)},
        {0, 239, fill(13, 0)},
    });
}

TEST_F(RangeView, PartialFirstColumnShiftsTheLaterColumnsLeft) {
    world.vport.x = 5;
    draw();
    // Segment 0 shows from its sixth pixel column; segment 1 starts at 27, 2 at 59, ...; the
    // eleventh column (segment 10) reaches the right edge.
    expectProbes({
        {0, 0, backdrop(0, 5)},
        {0, 150, surface(0, 0, 5)},
        {26, 150, surface(0, 0, 31)},
        {0, 170, fill(4, 5)},
        {27, 150, surface(1, 0, 0)},
        {27, 0, backdrop(0, 0)},
        {59, 150, surface(2, 0, 0)},
        {315, 150, surface(10, 0, 0)},
        {319, 150, surface(10, 0, 4)},
    });
}

TEST_F(RangeView, ColumnsPastTheLastSegmentContinueWithSegmentZero) {
    // lastX is 511; from 500 the view shows the last 12 columns of segment 15, then 0, 1, ...
    world.vport.x = 500;
    draw();
    expectProbes({
        {0, 150, surface(15, 0, 20)},
        {11, 150, surface(15, 0, 31)},
        {12, 150, surface(0, 0, 0)},
        {12, 0, backdrop(0, 0)},
        {44, 150, surface(1, 0, 0)},
        {300, 150, surface(9, 0, 0)},
    });
}

TEST_F(RangeView, ViewOnASegmentEdgeLeavesTheUncoveredRightColumnsAlone) {
    // 48 does not divide 320: six columns cover 288 pixels and nothing more is drawn.
    setRange(48, 10, 150);
    world.vport.x = 96;
    draw();
    expectProbes({
        {0, 150, surface(2, 0, 0)},
        {287, 150, surface(7, 0, 47)},
        {288, 150, kBlankPixel},
        {319, 0, kBlankPixel},
    });
}

// With a see-through surface picture, the rows under the ground line show whether the
// backdrop reached them.
TEST_F(RangeView, BackdropReachesTheGroundLineOrTheBottomOfASlopePicture) {
    struct Case {
        int16_t slope;
        int16_t groundY;
        int probeRow;
        SheetPixel expected;
    };
    const Case cases[] = {
        // Flat: no tile starts at or below the ground line...
        {Slope::Flat, 160, 165, kBlankPixel},
        {Slope::Flat, 150, 162, kBlankPixel},
        // ...but one that starts above it is drawn whole.
        {Slope::Flat, 161, 165, backdrop(5, 0)},
        // Slopes: down to the ground line plus the slope picture's height (150 + 16).
        {Slope::Rising, 150, 162, backdrop(2, 0)},
        {Slope::Falling, 150, 162, backdrop(2, 0)},
    };
    for (const Case& c : cases) {
        fillSurface(screen.get(), kBlank);
        setSegment(0, c.slope, c.groundY, kClearSurfaceSprite);
        draw();
        EXPECT_EQ(probe(0, c.probeRow), c.expected)
            << "slope " << c.slope << ", ground at " << c.groundY;
    }
}

TEST_F(RangeView, FillTileStartingOnTheBottomRowIsDrawn) {
    // Ground at 163: fill tiles start at 179, 209 and 239.
    setSegment(0, Slope::Flat, 163, kFirstSurfaceSprite);
    draw();
    EXPECT_EQ(probe(0, 238), fill(29, 0));
    EXPECT_EQ(probe(0, 239), fill(0, 0));
}

TEST_F(RangeView, SegmentsWiderThanTheScreenDrawNothing) {
    setRange(321, 2, 150);
    draw();
    EXPECT_TRUE(screenUntouched());
}

TEST(Fog, TopSixtyRowsOfTheFogPictureBlendOverTheScene) {
    SurfacePtr screen = makeSurface24(320, 240);
    fillSurface(screen.get(), kBlank);
    // A fog picture as loaded from a PNG with an alpha channel: half-transparent black above
    // row 60, opaque black below.
    SurfacePtr fog(SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 320, 80, 32, 0xFF0000, 0xFF00,
                                        0xFF, 0xFF000000));
    ASSERT_TRUE(fog);
    SDL_FillRect(fog.get(), nullptr, SDL_MapRGBA(fog->format, 0, 0, 0, 128));
    SDL_Rect lower{0, 60, 320, 20};
    SDL_FillRect(fog.get(), &lower, SDL_MapRGBA(fog->format, 0, 0, 0, 255));

    drawFog(screen.get(), nullptr, fog.get());

    const Rgb fogged = pixelAt(screen.get(), 160, 59);
    EXPECT_NEAR(fogged.r, 127, 2);
    EXPECT_EQ(fogged, pixelAt(screen.get(), 0, 0));
    EXPECT_EQ(pixelAt(screen.get(), 160, 60), kBlank);
}

}  // namespace
