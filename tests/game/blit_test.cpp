// The shared blit rule: top clipping, mirrored copies and the failure line.
#include "draw/blit.h"

#include <gtest/gtest.h>

#include <string>

#include "draw_fixture.h"
#include "platform/diag.h"

namespace {

using Blit = DrawFixture;

// The sprite whose first frame the surface tests copy; their probes expect it to be kCowW wide and
// kCowH high.
constexpr int kCow = 64;

// A plain copy at x 100 fills columns 100 to 119. The mirrored copy fills 101 to 120, with screen
// column 100 + k showing source column kCowW - k: 101 shows the last, 110 shows kCowW - 10 and 120
// shows the first.
TEST_F(Blit, MirroredPictureIsReversedAndLandsOnePixelRightOfAPlainOne) {
    const SDL_Rect src = toSdlRect(world.sprites.firstFrame(kCow));
    EXPECT_EQ(blitPlain(sheet.get(), src, screen.get(), SDL_Rect{100, 50, 0, 0}), 0);
    EXPECT_EQ(blitMirrored(sheet.get(), src, screen.get(), SDL_Rect{100, 80, 0, 0}), 0);
    expectProbes({
        {100, 50, sheetPixel(kCow, 0, 0, 0)},
        {119, 50, sheetPixel(kCow, 0, 0, kCowW - 1)},
        {120, 50, kBlankPixel},
        {100, 80, kBlankPixel},
        {101, 80, sheetPixel(kCow, 0, 0, kCowW - 1)},
        {110, 91, sheetPixel(kCow, 0, 11, kCowW - 10)},
        {120, 80, sheetPixel(kCow, 0, 0, 0)},
        {121, 80, kBlankPixel},
    });
}

TEST(ClipTop, CutsBothRectanglesAtTheTopEdge) {
    struct Case {
        Sint16 dstY;
        // What clipTop returns: whether a row remains to be drawn.
        bool left;
        Sint16 srcY;
        Uint16 srcH;
        Sint16 newDstY;
    };
    const Case cases[] = {
        {5, true, 100, 12, 5},   // below the edge: untouched
        {0, true, 100, 12, 0},   // on the edge: untouched
        {-3, true, 103, 9, 0},   // loses its top 3 rows
        {-11, true, 111, 1, 0},  // keeps its last row
        {-12, false, 0, 0, 0},   // wholly above the screen
        {-20, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SDL_Rect dst{7, c.dstY, 0, 0};
        SDL_Rect src{40, 100, 20, 12};
        ASSERT_EQ(clipTop(dst, src), c.left) << "destination y " << c.dstY;
        // With nothing left the rectangles are not compared, so the zeros in those two rows are
        // never read.
        if (!c.left) continue;
        EXPECT_EQ(dst.y, c.newDstY);
        EXPECT_EQ(dst.x, 7);
        EXPECT_EQ(src.y, c.srcY);
        EXPECT_EQ(src.h, c.srcH);
        EXPECT_EQ(src.x, 40);
        EXPECT_EQ(src.w, 20);
    }
}

// At y -3 source row 3 lands on screen row 0 and the last row on kCowH - 4, which leaves kCowH - 3
// blank. The mirrored copy is clipped alike and still starts one pixel to the right, at 51.
TEST_F(Blit, PictureAboveTheTopEdgeLosesItsTopRows) {
    const SDL_Rect src = toSdlRect(world.sprites.firstFrame(kCow));
    drawPicture(sheet.get(), src, screen.get(), SDL_Rect{10, -3, 0, 0}, false);
    drawPicture(sheet.get(), src, screen.get(), SDL_Rect{50, -3, 0, 0}, true);
    expectProbes({
        {10, 0, sheetPixel(kCow, 0, 3, 0)},
        {10, kCowH - 4, sheetPixel(kCow, 0, kCowH - 1, 0)},
        {10, kCowH - 3, kBlankPixel},
        {51, 0, sheetPixel(kCow, 0, 3, kCowW - 1)},
        {51, kCowH - 3, kBlankPixel},
    });
}

class BlitFailure : public DrawFixture {
  protected:
    BlitFailure() { setDiagCapture(&captured); }
    // Withdraws the pointer while the string still exists, as members are destroyed after this
    // body has run.
    ~BlitFailure() override { setDiagCapture(nullptr); }
    std::string captured;
};

TEST_F(BlitFailure, RefusedBlitWritesTheErrorLineAndDrawingGoesOn) {
    const SDL_Rect src = toSdlRect(world.sprites.firstFrame(kCow));
    // SDL refuses to blit to a locked surface, which makes the failure certain.
    ASSERT_EQ(SDL_LockSurface(screen.get()), 0);
    const int result = blitPlain(sheet.get(), src, screen.get(), SDL_Rect{0, 0, 0, 0});
    // Built before the next SDL call, because a later error would replace the message.
    const std::string expected = std::string("BlitSurface error: ") + SDL_GetError() + "\n";
    SDL_UnlockSurface(screen.get());

    EXPECT_LT(result, 0);
    EXPECT_EQ(captured, expected);

    // The next blit after a refused one still draws.
    EXPECT_EQ(blitPlain(sheet.get(), src, screen.get(), SDL_Rect{0, 0, 0, 0}), 0);
    EXPECT_EQ(probe(0, 0), sheetPixel(kCow, 0, 0, 0));
    // Still the one line: a successful blit adds nothing.
    EXPECT_EQ(captured, expected);
}

TEST_F(BlitFailure, MirroredBlitStopsAtTheFirstRefusedColumn) {
    const SDL_Rect src = toSdlRect(world.sprites.firstFrame(kCow));
    ASSERT_EQ(SDL_LockSurface(screen.get()), 0);
    const int result = blitMirrored(sheet.get(), src, screen.get(), SDL_Rect{0, 0, 0, 0});
    SDL_UnlockSurface(screen.get());

    EXPECT_LT(result, 0);
    EXPECT_EQ(captured.rfind("BlitSurface error: ", 0), 0u);
    // The first newline is also the last character, so a second refused column would show here as
    // a second line.
    EXPECT_EQ(captured.find('\n'), captured.size() - 1) << "one line only: " << captured;
}

}  // namespace
