// The Guy's truck: picture by slope and facing, shadow placement, fork in hand, stun glow.
#include "draw/guy_sprite.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"

namespace {

// The Guy at range x 100 (segment 3), row 100, lane 2; the view starts at 0, so his truck
// (40 x 20) is drawn from x 80, rows 90 to 109.
class GuySprite : public DrawFixture {
  protected:
    GuySprite() {
        world.guy.x = 100;
        world.guy.y = 100;
        world.guy.z = kLane;
        world.guy.dir = Dir::Right;
        world.fireUp = 0;
    }
    void draw() { drawGuy(screen.get(), sheet.get(), world); }
    static constexpr int16_t kLane = 2;
    static constexpr int kLeft = 80;
    static constexpr int kTop = 90;
};

TEST_F(GuySprite, TruckAndShadowFollowTheSlopeAsSeenFacingTheWayHeDrives) {
    struct Case {
        int16_t slope;
        int16_t dir;
        int16_t body;
        int shadowDx;
        int shadowTop;
    };
    const int16_t z = kLane;
    const Case cases[] = {
        {Slope::Flat, Dir::Right, z + 7, 4, 108},     {Slope::Rising, Dir::Right, z + 15, 6, 105},
        {Slope::Falling, Dir::Right, z + 23, 2, 105}, {Slope::Flat, Dir::Left, z + 7, 2, 108},
        {Slope::Rising, Dir::Left, z + 23, 2, 105},   {Slope::Falling, Dir::Left, z + 15, 2, 105},
    };
    const int16_t shadow = z + 31;
    for (const Case& c : cases) {
        fillSurface(screen.get(), kBlank);
        setSegment(3, c.slope, 150, kFirstSurfaceSprite);
        world.guy.dir = c.dir;
        draw();
        const bool mirrored = c.dir == Dir::Left;
        EXPECT_EQ(world.guy.sprite, c.body) << "slope " << c.slope << ", dir " << c.dir;
        // The shadow is never mirrored; below the body its rows from 110 on show.
        const int x = kLeft + c.shadowDx;
        expectProbes({
            {kLeft + (mirrored ? 1 : 0), kTop, sheetPixel(c.body, 0, 0, mirrored ? kGuyW - 1 : 0)},
            {mirrored ? kLeft : kLeft + kGuyW, kTop, kBlankPixel},
            {x, 112, sheetPixel(shadow, 0, 112 - c.shadowTop, 0)},
            {x - 1, 112, kBlankPixel},
        });
    }
}

TEST_F(GuySprite, SlopeWithoutAPictureDrawsSpriteZero) {
    setSegment(3, 3, 150, kFirstSurfaceSprite);
    world.guy.sprite = 9;
    draw();
    EXPECT_EQ(world.guy.sprite, 0);
    EXPECT_EQ(probe(kLeft, kTop), sheetPixel(0, 0, 0, 0));
}

TEST_F(GuySprite, ForkInHandSitsAtItsBoxOffsetOrMirroredFromTheRightEdge) {
    const int16_t fork = kLane + 143;
    struct Case {
        int16_t dir;
        int16_t fireUp;
        std::vector<Probe> probes;
    };
    // Fork 8 x 10 with box offset (30, -12): rows 88 and 89 lie above the truck.
    const Case cases[] = {
        {Dir::Right,
         1,
         {{110, 88, sheetPixel(fork, 0, 0, 0)},
          {117, 89, sheetPixel(fork, 0, 1, kForkW - 1)},
          {109, 88, kBlankPixel}}},
        // Facing left: at 80 + 40 - 8 - 30, mirrored, so one pixel right of that.
        {Dir::Left,
         1,
         {{83, 88, sheetPixel(fork, 0, 0, kForkW - 1)},
          {90, 88, sheetPixel(fork, 0, 0, 0)},
          {82, 88, kBlankPixel},
          {110, 88, kBlankPixel}}},
        {Dir::Right, 0, {{110, 88, kBlankPixel}, {83, 88, kBlankPixel}}},
        // Before his first turn the Guy faces neither way: the truck is plain, the fork
        // mirrored.
        {0,
         1,
         {{83, 88, sheetPixel(fork, 0, 0, kForkW - 1)},
          {kLeft, kTop, sheetPixel(kLane + 7, 0, 0, 0)}}},
    };
    for (const Case& c : cases) {
        fillSurface(screen.get(), kBlank);
        world.guy.dir = c.dir;
        world.fireUp = c.fireUp;
        draw();
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << ", fireUp " << c.fireUp);
        expectProbes(c.probes);
    }
}

TEST_F(GuySprite, StunnedGuyGlowsInAWhiteCircle) {
    const Rgb black{0, 0, 0};
    fillSurface(screen.get(), black);
    draw();
    const Rgb plainBody = pixelAt(screen.get(), 100, 100);

    fillSurface(screen.get(), black);
    world.guy.status = GuyStatus::Stunned;
    draw();
    // Radius 40 / 2 + 4 = 24 around (100, 100): white at alpha 64 lightens what it covers.
    const Rgb glowingBody = pixelAt(screen.get(), 100, 100);
    EXPECT_GT(glowingBody.r, plainBody.r + 40);
    const Rgb inside = pixelAt(screen.get(), 100, 122);
    EXPECT_NEAR(inside.r, 64, 3);
    EXPECT_EQ(inside.r, inside.g);
    EXPECT_EQ(pixelAt(screen.get(), 100, 126), black);
}

}  // namespace
