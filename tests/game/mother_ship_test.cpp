// The mother ship's drawing: hit-point bar, bolts, ray, wreck and lights, by screen probes.
#include "draw/mother_ship.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"

namespace {

constexpr Rgb kBarGreen{91, 215, 85};
constexpr Rgb kBoltColour{218, 220, 255};
constexpr Rgb kRedLight{186, 0, 0};
constexpr Rgb kGreenLight{0, 186, 0};

// The ship (every depth step 40 x 20) at (200, 20) in depth step 1, whose first light, the
// anchor, is at (202, 58). The sheet serves as the ship picture too.
class MotherShip : public DrawFixture {
  protected:
    MotherShip() {
        for (int n = 160; n <= 166; ++n)
            defineSprite(n, 40, 20);
        for (int n = 175; n <= 178; ++n)
            defineSprite(n, 12, 8);
        defineSprite(179, 10, 6, 2);
        Boss& b = world.boss;
        b.x = 200;
        b.y = 20;
        b.z = 1;
        b.sprite = 160;
        b.state = BossState::Flying;
        world.bossHealth = 160;
        world.clock = 1;  // no zap starts: the period is 12
    }
    void draw() { drawMotherShip(screen.get(), sheet.get(), sheet.get(), world); }
    Rgb at(int x, int y) const { return pixelAt(screen.get(), x, y); }
    static bool greenish(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }
};

TEST_F(MotherShip, TheBarIsGreenFromColumn80ForEveryHitPointLeft) {
    const struct {
        int16_t health;
        int lastGreen;
    } cases[] = {{0, 80}, {80, 160}, {160, 240}};
    for (const auto& c : cases) {
        fillSurface(screen.get(), kBlank);
        world.bossHealth = c.health;
        draw();
        // Row 20 lies clear of the bar's end pictures and of its middle line.
        EXPECT_EQ(at(80, 20), kBarGreen) << c.health;
        EXPECT_EQ(at(c.lastGreen, 20), kBarGreen) << c.health;
        EXPECT_NE(at(c.lastGreen + 1, 20), kBarGreen) << c.health;
        if (c.health < 160) {
            EXPECT_NE(at(c.lastGreen + 1, 20), kBlank) << "lost hit points are shaded";
        }
        EXPECT_EQ(at(79, 20), kBlank);
    }
    EXPECT_EQ(probe(238, 7), sheetPixel(119, 0, 0, 0));
    EXPECT_EQ(probe(67, 7), sheetPixel(111, 0, 0, 0));
    EXPECT_EQ(probe(200, 20), sheetPixel(160, 0, 0, 0)) << "the ship at its corner";
}

TEST_F(MotherShip, TheRayReachesEighteenPastTheShadowWhileTheShipCarriesTheGuy) {
    // The ray is centred on the ship's top middle (220, 20); probe it 10 degrees past straight
    // down, clear of its white core and of the shadow.
    const auto along = [](int r) {
        return std::pair{220 - (r * 174) / 1000, 20 + (r * 985) / 1000};
    };
    const auto [inX, inY] = along(103);
    const auto [outX, outY] = along(109);

    world.boss.state = BossState::CarryingGuy;
    world.beamReach = 88;
    draw();
    EXPECT_TRUE(greenish(at(inX, inY))) << "radius 106";
    EXPECT_EQ(at(outX, outY), kBlank);

    fillSurface(screen.get(), kBlank);
    world.boss.state = BossState::Flying;
    draw();
    EXPECT_EQ(at(inX, inY), kBlank) << "no ray while the ship only flies";
}

TEST_F(MotherShip, TheShadowSitsBeamReachBelowTheShip) {
    world.beamReach = 88;
    draw();
    // Centre (220, 108), radii 15 and 18: darker than the blank screen inside only.
    EXPECT_LT(at(220, 108).r, 200);
    EXPECT_LT(at(233, 108).r, 200);
    EXPECT_EQ(at(237, 108), kBlank);
    EXPECT_LT(at(220, 124).r, 200);
    EXPECT_EQ(at(220, 128), kBlank);
}

TEST_F(MotherShip, ATrunkOfEightLinesAndSixMoreForEachBolt) {
    // Origin (150, 100), right of the strike lines and left of the anchor (202, 58). Each bolt
    // bends at (30 + 40i, 150) and strikes straight below at (30 + 40i, 200).
    world.zapOrigin = Point32{150, 100};
    for (int i = 0; i < 3; ++i) {
        world.zapBends[i] = Point32{30 + 40 * i, 150};
        world.zapPoints[i] = Point16{static_cast<int16_t>(30 + 40 * i), 200};
    }
    const auto boltCrosses = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            if (at(x, y) == kBoltColour) return true;
        }
        return false;
    };
    for (int16_t count : {1, 3}) {
        fillSurface(screen.get(), kBlank);
        world.zapTimer = 2;
        world.zapCount = count;
        draw();
        // The trunk ends on eight rows at the anchor and five at the origin.
        for (int row = 51; row <= 58; ++row)
            EXPECT_EQ(at(202, row), kBoltColour) << "anchor row " << row;
        EXPECT_EQ(at(202, 50), kBlank);
        EXPECT_EQ(at(202, 59), kBlank);
        for (int row = 96; row <= 100; ++row)
            EXPECT_EQ(at(150, row), kBoltColour) << "origin row " << row;
        EXPECT_EQ(at(150, 95), kBlank);
        EXPECT_EQ(at(150, 101), kBlank);
        // Every bolt of the zap, and no other, runs from the origin to its bend (crossing the
        // column halfway at rows 122 to 125) and from there down to its strike point.
        for (int i = 0; i < 3; ++i) {
            const bool drawn = i < count;
            EXPECT_EQ(at(30 + 40 * i, 190), drawn ? kBoltColour : kBlank) << count << ", " << i;
            EXPECT_EQ(boltCrosses((30 + 40 * i + 150) / 2, 120, 127), drawn) << count << ", " << i;
        }
    }

    fillSurface(screen.get(), kBlank);
    world.zapTimer = 0;
    draw();
    EXPECT_EQ(at(202, 58), kBlank) << "no bolts once the zap is over";
}

TEST_F(MotherShip, TheWreckBurnsLosesItsRisingPiecesAndFlamesOnceDown) {
    Boss& b = world.boss;
    b.state = BossState::Wrecked;
    b.x = 100;
    b.y = 100;
    world.flyaway = Point16{150, 40};
    world.wreckPhase = 1;
    world.beamReach = 60;
    draw();
    EXPECT_EQ(world.wreckPhase, 0);
    EXPECT_EQ(probe(142, 100 - 3 - 6), sheetPixel(179, 1, 0, 0)) << "the fire's second frame";
    EXPECT_EQ(probe(137, 107), sheetPixel(177, 0, 0, 0));
    EXPECT_EQ(probe(187, 40), sheetPixel(175, 0, 0, 0));
    EXPECT_EQ(probe(187, 73), sheetPixel(176, 0, 0, 0));
    EXPECT_EQ(probe(100, 120), kBlankPixel) << "no fire on the ground yet";

    fillSurface(screen.get(), kBlank);
    world.flyaway.y = 0;
    world.beamReach = 23;
    draw();
    EXPECT_EQ(world.wreckPhase, 1);
    EXPECT_EQ(probe(142, 91), sheetPixel(179, 0, 0, 0));
    EXPECT_EQ(probe(187, 0), kBlankPixel) << "the rising pieces are gone";
    EXPECT_EQ(probe(187, 33), kBlankPixel);
    // The ground fire (sprite 174, 10 x 10 here) twice, then the flames 1 to 3 pixels off.
    EXPECT_EQ(probe(100, 100), sheetPixel(174, 0, 0, 0));
    EXPECT_EQ(probe(100, 120), sheetPixel(174, 0, 0, 0));
    // The first flame (sprite 173, 10 x 10) lies 1 to 3 pixels right of and below (124, 120).
    EXPECT_EQ(probe(130, 126).sprite, 173);
}

TEST_F(MotherShip, NeighbouringLightsTakeOppositeColoursThatSwapEveryFrame) {
    world.lightPhase = 1;
    drawShipLights(screen.get(), world);
    EXPECT_EQ(world.lightPhase, 0);
    // Step 1: the first light at (202, 58), the second at (215, 65), the last at (317, 59).
    EXPECT_EQ(at(202, 58), kGreenLight);
    EXPECT_EQ(at(215, 65), kRedLight);
    EXPECT_EQ(at(317, 59), kRedLight);
    drawShipLights(screen.get(), world);
    EXPECT_EQ(at(202, 58), kRedLight);
    EXPECT_EQ(at(215, 65), kGreenLight);

    // Step 7's lights have radius 2.
    fillSurface(screen.get(), kBlank);
    world.boss.z = 7;
    world.lightPhase = 0;
    drawShipLights(screen.get(), world);
    EXPECT_EQ(at(204, 77), kRedLight);
    EXPECT_EQ(at(206, 77), kRedLight);
    EXPECT_EQ(at(207, 77), kBlank);
    EXPECT_EQ(at(299, 91), kGreenLight);
}

}  // namespace
