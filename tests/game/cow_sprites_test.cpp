// The herd's pictures: choice by state, direction, slope and lane; placement; animation.
#include "draw/cow_sprites.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"

namespace {

class CowSprites : public DrawFixture {
  protected:
    CowSprites() { world.guy.y = 100; }
    void drawLayer(int layer) { drawHerdLayer(screen.get(), sheet.get(), world, layer); }
    Cow& cow(int i) { return world.herd[i]; }
};

// A walking cow as the herd set-up leaves it.
Cow cowAt(int16_t x, int16_t y, int16_t dir, int16_t state = CowState::Grazing, int16_t z = 1) {
    return Cow{x, y, z, 71, state, dir, 0, 0, 1, 10};
}

constexpr int16_t kFlatCow = 1 + 63;  // lane 1, walking on flat ground

TEST_F(CowSprites, CowAtTheViewStartIsCentredOnColumnZero) {
    world.vport.x = 100;
    setHerd({cowAt(100, 100, Dir::Right)});
    drawLayer(0);
    // Centred on column 0: its left half lies off screen.
    expectProbes({
        {0, 94, sheetPixel(kFlatCow, 1, 0, kCowW / 2)},
        {9, 94, sheetPixel(kFlatCow, 1, 0, kCowW - 1)},
        {10, 94, kBlankPixel},
    });
}

TEST_F(CowSprites, CowPastTheSeamIsDrawnThroughTheWrappedView) {
    world.vport.x = 511 - 100;
    setHerd({cowAt(5, 100, Dir::Right)});
    drawLayer(0);
    // Screen x 5 + 100, less half the width.
    expectProbes({
        {95, 94, sheetPixel(kFlatCow, 1, 0, 0)},
        {94, 94, kBlankPixel},
    });
}

TEST_F(CowSprites, AnimationRunsThroughTheFramesAndAStandingCowShowsFrameZero) {
    struct Case {
        int16_t dir;
        int16_t before;
        int16_t after;
    };
    const Case cases[] = {
        {Dir::Right, 0, 1}, {Dir::Right, 2, 0}, {Dir::Stand, 1, 0}, {Dir::Stand, 0, 0}};
    for (const Case& c : cases) {
        Cow grazing = cowAt(50, 100, c.dir);
        grazing.frame = c.before;
        setHerd({grazing});
        drawLayer(0);
        EXPECT_EQ(cow(0).frame, c.after) << "dir " << c.dir << ", frame " << c.before;
        EXPECT_EQ(probe(50, 94).frame, c.after);
    }
}

TEST_F(CowSprites, PictureFollowsDirectionSlopeAndState) {
    // Segment 0 rises, 1 is flat, 2 falls, 3 has a slope value with no picture of its own.
    setSegment(0, Slope::Rising, 150, kFirstSurfaceSprite);
    setSegment(2, Slope::Falling, 150, kFirstSurfaceSprite);
    setSegment(3, 3, 150, kFirstSurfaceSprite);
    struct Case {
        int16_t x;
        int16_t dir;
        int16_t state;
        int16_t body;
    };
    const int16_t z = 3;
    const Case cases[] = {
        {40, Dir::Down, CowState::Grazing, z + 111},
        {40, Dir::Up, CowState::Grazing, z + 103},
        {40, Dir::Right, CowState::Grazing, z + 63},
        {40, Dir::Left, CowState::Grazing, z + 63},
        {10, Dir::Right, CowState::Grazing, z + 79},
        {70, Dir::Right, CowState::Grazing, z + 71},
        // Facing left, rising and falling ground swap pictures.
        {10, Dir::Left, CowState::Grazing, z + 71},
        {10, Dir::UpLeft, CowState::Grazing, z + 71},
        {70, Dir::DownLeft, CowState::Grazing, z + 79},
        {100, Dir::Right, CowState::Grazing, z + 71},
        {40, Dir::Right, CowState::InBeam, z + 119},
    };
    for (const Case& c : cases) {
        fillSurface(screen.get(), kBlank);
        setHerd({cowAt(c.x, 100, c.dir, c.state, z)});
        drawLayer(0);
        EXPECT_EQ(cow(0).sprite, c.body) << "x " << c.x << ", dir " << c.dir;
        EXPECT_EQ(probe(c.x, 100).sprite, c.body) << "x " << c.x << ", dir " << c.dir;
    }
}

TEST_F(CowSprites, LeftFacingCowIsMirroredWithItsShadowBehindIt) {
    setSegment(0, Slope::Rising, 150, kFirstSurfaceSprite);
    const int16_t body = 1 + 71;  // the falling-ground picture, facing left uphill
    const int16_t shadow = 1 + 87;
    setHerd({cowAt(10, 100, Dir::Left), cowAt(200, 100, Dir::Right)});
    drawLayer(0);
    expectProbes({
        // Mirrored body: one pixel right of the plain place (0), columns reversed.
        {0, 94, kBlankPixel},
        {1, 94, sheetPixel(body, 1, 0, kCowW - 1)},
        {20, 94, sheetPixel(body, 1, 0, 0)},
        // Its shadow, mirrored, 2 left and 1 lower; only its bottom row shows below the body.
        {1, 106, sheetPixel(shadow, 0, 3, kCowShadowW - 1)},
        {16, 106, sheetPixel(shadow, 0, 3, 0)},
        {17, 106, kBlankPixel},
        // A right-facing cow's shadow sits 3 right: its last column shows past the body.
        {190, 94, sheetPixel(kFlatCow, 1, 0, 0)},
        {210, 102, sheetPixel(shadow, 0, 0, kCowShadowW - 1)},
        {210, 106, kBlankPixel},
    });
}

TEST_F(CowSprites, BeamedCowsTurnAgainstEachOtherThroughTheSharedToggle) {
    const int16_t beamed = 1 + 119;
    for (int16_t flip : {int16_t{1}, int16_t{0}}) {
        fillSurface(screen.get(), kBlank);
        world.beamFlip = flip;
        setHerd({cowAt(50, 100, Dir::Right, CowState::InBeam),
                 cowAt(150, 100, Dir::Right, CowState::InBeam)});
        drawLayer(0);
        // Both are drawn 2 pixels left of their place; mirrored ones one pixel right of that.
        const SheetPixel mirroredEdge = sheetPixel(beamed, 1, 0, kCowW - 1);
        const SheetPixel plainEdge = sheetPixel(beamed, 1, 0, 0);
        const SheetPixel plainNext = sheetPixel(beamed, 1, 0, 1);
        EXPECT_EQ(probe(38, 94), flip ? kBlankPixel : plainEdge) << "flip " << flip;
        EXPECT_EQ(probe(39, 94), flip ? mirroredEdge : plainNext) << "flip " << flip;
        EXPECT_EQ(probe(138, 94), flip ? plainEdge : kBlankPixel) << "flip " << flip;
        EXPECT_EQ(probe(139, 94), flip ? plainNext : mirroredEdge) << "flip " << flip;
        EXPECT_EQ(world.beamFlip, flip);
    }
}

TEST_F(CowSprites, LayersSplitTheHerdAtTheGuysRow) {
    world.vport.x = 0;
    Cow lost = cowAt(250, 50, Dir::Right, CowState::RunOver);
    setHerd({cowAt(50, 100, Dir::Right), cowAt(150, 101, Dir::Right), lost,
             cowAt(420, 100, Dir::Right)});

    drawLayer(0);
    EXPECT_EQ(cow(0).sprite, kFlatCow);
    EXPECT_EQ(cow(0).frame, 1);
    EXPECT_EQ(cow(1).sprite, 71);
    EXPECT_EQ(probe(150, 101), kBlankPixel);

    drawLayer(1);
    EXPECT_EQ(cow(1).sprite, kFlatCow);
    EXPECT_EQ(probe(150, 101).sprite, kFlatCow);
    EXPECT_EQ(cow(0).frame, 1);

    // Lost cows belong to neither layer; a cow out of view keeps its sprite and frame.
    EXPECT_EQ(cow(2).sprite, 71);
    EXPECT_EQ(cow(2).frame, 0);
    EXPECT_EQ(cow(3).sprite, 71);
    EXPECT_EQ(cow(3).frame, 0);
}

TEST_F(CowSprites, LostCowsLieStillAsTakenOrRunOver) {
    const int16_t z = 2;
    Cow standing = cowAt(250, 100, Dir::Stand, CowState::Taken, z);
    standing.frame = 1;
    setHerd({cowAt(50, 100, Dir::Right, CowState::Taken, z),
             cowAt(150, 100, Dir::Left, CowState::RunOver, z), standing,
             cowAt(300, 150, Dir::Right, CowState::Grazing, z)});
    drawLostCows(screen.get(), sheet.get(), world);

    EXPECT_EQ(cow(0).sprite, z + 127);
    EXPECT_EQ(cow(0).frame, 1);
    EXPECT_EQ(cow(1).sprite, z + 135);
    EXPECT_EQ(cow(2).frame, 0);
    EXPECT_EQ(cow(3).sprite, 71);
    expectProbes({
        {40, 94, sheetPixel(z + 127, 1, 0, 0)},
        {141, 94, sheetPixel(z + 135, 0, 0, kCowW - 1)},
        {240, 94, sheetPixel(z + 127, 0, 0, 0)},
        {300, 150, kBlankPixel},
    });
}

}  // namespace
