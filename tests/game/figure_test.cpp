// The burnt figure: its marks, the head and the ray that lays them, by screen probes.
#include "draw/figure.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"

namespace {

// Marks of size s (sprites 166 + s) are 2 + 2s square, so the head's own size is told apart
// from the size-1 picture drawn at it. The ship sits at (200, 20) in depth step 1, which
// anchors the ray at (202, 58).
class Figure : public DrawFixture {
  protected:
    Figure() {
        for (int size = 1; size <= 8; ++size)
            defineSprite(166 + size, 2 + 2 * size, 2 + 2 * size);
        world.boss.x = 200;
        world.boss.y = 20;
        world.boss.z = 1;
    }
    void draw() { drawFigure(screen.get(), sheet.get(), world); }
    bool rayAt(int x, int y) const {
        const Rgb c = pixelAt(screen.get(), x, y);
        return c.g > c.r + 30 && c.g > c.b + 30;
    }
};

TEST_F(Figure, TheFirstFrameDrawsOnlyTheHeadAndTheRayToIt) {
    world.figureCount = 0;
    draw();
    EXPECT_EQ(world.figureCount, 1);
    // Point 0 is (96, 79), size 1: the 4 x 4 head mark from (94, 77), a glow of radius 2 on it.
    EXPECT_EQ(probe(94, 77), sheetPixel(167, 0, 0, 0));
    EXPECT_NE(probe(95, 78), sheetPixel(167, 0, 1, 1)) << "the glow tints the mark";
    // Halfway to the anchor (149, 68.5) the ray is 13 lines wide; well above it nothing.
    EXPECT_TRUE(rayAt(149, 68));
    EXPECT_TRUE(rayAt(149, 64));
    EXPECT_TRUE(rayAt(149, 73));
    EXPECT_EQ(probe(149, 55), kBlankPixel);
    EXPECT_EQ(probe(149, 82), kBlankPixel);
}

TEST_F(Figure, TheLastHeadIsTheSmallestMarkPlacedByThePointsOwnSize) {
    world.figureCount = 69;
    draw();
    EXPECT_EQ(world.figureCount, 70);
    // Point 69 is (96, 171), size 5 (12 x 12): the 4 x 4 head mark sits at (90, 165).
    EXPECT_EQ(probe(90, 165), sheetPixel(167, 0, 0, 0));
    // Point 68, (96, 187) of size 6 (14 x 14), was laid before.
    EXPECT_EQ(probe(89, 180), sheetPixel(172, 0, 0, 0));
    EXPECT_TRUE(rayAt(149, 115));
}

TEST_F(Figure, ACompleteFigureHasAllSeventyMarksAndNoRay) {
    world.figureCount = 70;
    draw();
    EXPECT_EQ(world.figureCount, 70);
    EXPECT_EQ(probe(90, 165), sheetPixel(171, 0, 0, 0)) << "point 69 itself";
    EXPECT_EQ(probe(94, 77), sheetPixel(167, 0, 0, 0)) << "point 0";
    EXPECT_EQ(probe(149, 115), kBlankPixel);
    EXPECT_EQ(probe(149, 68), kBlankPixel);
}

}  // namespace
