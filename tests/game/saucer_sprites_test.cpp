// Saucers in flight, falling and wrecked: pictures, shadows, beams and the fall.
#include "draw/saucer_sprites.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"

namespace {

// Ground at row 150 all along; the view starts at range x 0.
class SaucerSprites : public DrawFixture {
  protected:
    void draw() { drawSaucers(screen.get(), sheet.get(), nullptr, world); }
    Saucer& saucer(int i) { return world.saucers[i]; }
};

constexpr int16_t kLane = 2;
constexpr int16_t kFlying = kLane + 55;
constexpr int16_t kFlyingShadow = kLane + 39;
constexpr int16_t kHit = kLane + 47;
constexpr int16_t kHitShadow = kLane + 151;

Saucer saucerAt(int16_t x, int16_t y, int16_t state, int16_t dir, int16_t frame = 0,
                int16_t timer = 10) {
    return Saucer{x, y, kLane, kFlying, state, dir, frame, 0, 5, timer};
}

TEST_F(SaucerSprites, WreckShowsTheTopOfTheHitSaucerOverTheBottomOfItsShadow) {
    saucer(0) = saucerAt(100, 100, SaucerState::Down, Dir::Stand);
    saucer(0).sprite = kHit;
    drawWrecks(screen.get(), sheet.get(), world);
    EXPECT_EQ(saucer(0).sprite, kHit);
    // Placed by the shadow's width (28): the hull from x 86, row 100 + 15 + 8, its top 7 rows;
    // the shadow's bottom 4 rows from x 84 at the same row, drawn over it.
    expectProbes({
        {84, 123, sheetPixel(kHitShadow, 0, 4, 0)},
        {111, 126, sheetPixel(kHitShadow, 0, 7, kHitShadowW - 1)},
        {84, 127, kBlankPixel},
        {112, 123, sheetPixel(kHit, 0, 0, 26)},
        {90, 127, sheetPixel(kHit, 0, 4, 4)},
        {115, 129, sheetPixel(kHit, 0, 6, kHitSaucerW - 1)},
        {115, 130, kBlankPixel},
    });
}

TEST_F(SaucerSprites, HitSaucerDropsTwoRowsAFrameThenSinksToHalfHeight) {
    struct Case {
        int16_t timer;
        int top;
        int rows;
        int16_t frame;  // turning frames are mirrored; a sunk saucer is back on frame 0
    };
    // Row 60, hull 15 high: drawn from row 53 at the start of the fall; its shadow row is
    // 60 + 2 x 8 = 76, and a hull whose top passes 76 - 15 sinks to its upper 8 rows there.
    const Case cases[] = {{8, 53, 15, 1}, {4, 61, 15, 1}, {3, 68, 8, 0}, {0, 68, 8, 0}};
    for (const Case& c : cases) {
        fillSurface(screen.get(), kBlank);
        saucer(0) = saucerAt(100, 60, SaucerState::Hit, Dir::Stand, 0, c.timer);
        draw();
        EXPECT_EQ(saucer(0).sprite, kHit);
        EXPECT_EQ(saucer(0).frame, c.frame) << "timer " << c.timer;
        const int col = c.frame ? 16 : 14;  // x 100 in a hull drawn from 86
        expectProbes({
            {100, c.top - 1, kBlankPixel},
            {100, c.top, sheetPixel(kHit, c.frame, 0, col)},
            {100, c.top + c.rows - 1, sheetPixel(kHit, c.frame, c.rows - 1, col)},
            {100, c.top + c.rows, kBlankPixel},
        });
    }
}

TEST_F(SaucerSprites, ShadowFallsOnTheGroundOnlyBelowAHighEnoughSaucer) {
    struct Case {
        int16_t y;
        int16_t dir;
        int16_t frame;
        Probe probe;
    };
    // Shadow 24 x 6, placed 3 right (2 left and a row lower facing left) at y + 12; drawn
    // only for a saucer below row 150 - 12. It is mirrored on frame 0.
    const Case cases[] = {
        {139, Dir::Right, 0, {91, 151, sheetPixel(kFlyingShadow, 0, 0, 0)}},
        {139, Dir::Right, 1, {92, 151, sheetPixel(kFlyingShadow, 0, 0, kSaucerShadowW - 1)}},
        {139, Dir::Left, 0, {86, 152, sheetPixel(kFlyingShadow, 0, 0, 0)}},
        {138, Dir::Right, 0, {91, 150, kBlankPixel}},
        {60, Dir::Right, 0, {91, 72, kBlankPixel}},
    };
    for (const Case& c : cases) {
        fillSurface(screen.get(), kBlank);
        saucer(0) = saucerAt(100, c.y, SaucerState::Hunting, c.dir, c.frame);
        draw();
        EXPECT_EQ(probe(c.probe.x, c.probe.y), c.probe.expected)
            << "row " << c.y << ", dir " << c.dir << ", frame " << c.frame;
    }
}

TEST_F(SaucerSprites, BeamingSaucerCastsAGreenConeDownward) {
    saucer(0) = saucerAt(100, 60, SaucerState::Beaming, Dir::Stand);
    saucer(1) = saucerAt(250, 60, SaucerState::Hunting, Dir::Stand);
    draw();
    // Centre (86 + 15, 60), radius 3 x 14; the cone spans 60 to 120 degrees below it.
    const Rgb cone = pixelAt(screen.get(), 101, 90);
    EXPECT_GT(cone.g, cone.r + 30);
    EXPECT_GT(cone.g, cone.b + 30);
    EXPECT_LT(cone.r, 220);
    // The white core, 75 to 85 degrees, lightens the cone a little right of centre.
    EXPECT_GT(pixelAt(screen.get(), 106, 90).r, cone.r);
    EXPECT_EQ(pixelAt(screen.get(), 101, 103), kBlank);  // beyond the radius
    EXPECT_EQ(pixelAt(screen.get(), 75, 90), kBlank);    // outside the cone
    EXPECT_EQ(pixelAt(screen.get(), 251, 90), kBlank);   // hunting: no beam
}

TEST_F(SaucerSprites, SpriteByStateAndFrameCountedOnThePreviousPicture) {
    struct Case {
        int16_t state;
        int16_t sprite;
        int16_t frame;
        int16_t newSprite;
        int16_t newFrame;
    };
    const Case cases[] = {
        {SaucerState::Hunting, kFlying, 0, kFlying, 1},
        {SaucerState::Hunting, kFlying, 1, kFlying, 0},
        {SaucerState::Beaming, kFlying, 0, kFlying, 1},
        {SaucerState::Hit, kFlying, 1, kHit, 0},
        // A three-frame picture left from before: the frame runs on to 2.
        {SaucerState::Hit, 64, 1, kHit, 2},
        // Idle and downed saucers are not drawn here.
        {SaucerState::Idle, kFlying, 0, kFlying, 0},
        {SaucerState::Down, kFlying, 0, kFlying, 0},
    };
    for (const Case& c : cases) {
        saucer(0) = saucerAt(100, 60, c.state, Dir::Stand, c.frame, 8);
        saucer(0).sprite = c.sprite;
        draw();
        EXPECT_EQ(saucer(0).sprite, c.newSprite) << "state " << c.state;
        EXPECT_EQ(saucer(0).frame, c.newFrame) << "state " << c.state;
    }
}

TEST_F(SaucerSprites, SaucerOutOfViewIsLeftAlone) {
    world.vport.x = 0;
    saucer(0) = saucerAt(400, 60, SaucerState::Hunting, Dir::Right, 1);
    saucer(1) = saucerAt(400, 60, SaucerState::Down, Dir::Stand, 1);
    draw();
    drawWrecks(screen.get(), sheet.get(), world);
    EXPECT_EQ(saucer(0).sprite, kFlying);
    EXPECT_EQ(saucer(0).frame, 1);
    EXPECT_EQ(saucer(1).sprite, kFlying);
}

}  // namespace
