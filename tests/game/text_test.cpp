// The bitmap font on the fixture font, whose every pixel tells its style, glyph, row and column.
#include <gtest/gtest.h>

#include "draw/text.h"
#include "draw_fixture.h"
#include "shell/score_line.h"
#include "support/harness.h"

namespace {

// What a font pixel on the screen says: -1 for a pixel the font did not draw.
struct FontPixel {
    // These defaults make FontPixel{} the value for a pixel that holds no glyph, so a test can
    // compare a whole pixel with it to say that nothing was drawn there.
    int style = -1;
    int glyph = 0;
    int row = 0;
    int col = 0;
    bool operator==(const FontPixel&) const = default;
};

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loadFont(font);  // the fixture's bmp/alpha.png, in the run directory
        fillSurface(screen.get(), kBlank);
    }
    void TearDown() override { freeFont(font); }

    // Undoes the fixture font's colour code: red holds the style as an offset from kFontGlyphRed,
    // green the glyph, and blue row * 8 + column. A blue of 78 is row 9, column 6. A red outside
    // the seven styles gives the empty FontPixel.
    FontPixel at(int x, int y) const {
        const Rgb c = pixelAt(screen.get(), x, y);
        if (c.r < kFontGlyphRed || c.r > kFontGlyphRed + 6) return {};
        return {c.r - kFontGlyphRed, c.g, c.b / 8, c.b % 8};
    }
    // A cursor pixel tells only its row, in blue; its column can't be read back.
    bool cursorAt(int x, int y, int row) const {
        return pixelAt(screen.get(), x, y) == Rgb{kFontCursorRed, kFontCursorRed, Uint8(row)};
    }

    Harness h{onFixtureData()};
    Font font;
    SurfacePtr screen = makeSurface24(320, 240);
};

TEST_F(TextTest, CellsSitAtFixedPitchWithTheGlyphTopOneRowAboveY) {
    const struct {
        int16_t style;
        int w, h;
    } styles[] = {{0, 8, 8}, {1, 8, 8}, {3, 8, 11}, {4, 7, 10}, {5, 8, 11}, {6, 7, 10}};
    for (const auto& s : styles) {
        fillSurface(screen.get(), kBlank);
        drawText(font, screen.get(), 20, 30, "AZ0 9", -1, s.style);
        // In these styles the letters are glyphs 0 to 25, the digits 26 to 35, and the space has a
        // glyph of its own, 36.
        const int glyphs[] = {0, 25, 26, 36, 35};
        for (int i = 0; i < 5; ++i) {
            const int left = 20 + i * s.w;
            EXPECT_EQ(at(left, 29), (FontPixel{s.style, glyphs[i], 0, 0})) << s.style << " " << i;
            // The far corner proves both cell sizes at once: in style 4 (7 by 10) the first cell
            // ends at x 26, y 38, which must read row 9, column 6.
            EXPECT_EQ(at(left + s.w - 1, 29 + s.h - 1),
                      (FontPixel{s.style, glyphs[i], s.h - 1, s.w - 1}))
                << s.style << " " << i;
        }
        EXPECT_EQ(at(20, 28), FontPixel{}) << "nothing above the glyph's top row";
        EXPECT_EQ(at(20 + 5 * s.w, 29), FontPixel{}) << "nothing after the last cell";
    }
}

TEST_F(TextTest, CharactersWithoutAGlyphLeaveTheirCellBlank) {
    drawText(font, screen.get(), 10, 50, "AbC.D", -1, Style::Message);
    EXPECT_EQ(readFixtureText(screen.get(), 10, 50, Style::Message, 5), "A_C_D");
    for (int col = 18; col < 26; ++col)
        EXPECT_EQ(at(col, 55), FontPixel{}) << col;

    fillSurface(screen.get(), kBlank);
    // Cursor 0 has no character to stand on here. Row 49 would show a glyph's top row as well as a
    // box, which would start at row 47.
    drawText(font, screen.get(), 10, 50, "", 0, Style::Message);
    for (int col = 0; col < 30; ++col)
        EXPECT_EQ(pixelAt(screen.get(), col, 49), kBlank) << "an empty text draws nothing";
}

TEST_F(TextTest, TheCursorBoxSitsBehindItsCharacter) {
    drawText(font, screen.get(), 40, 60, "AB", 0, Style::NameEntry);
    EXPECT_TRUE(cursorAt(38, 57, 0)) << "the box's corner is at (x - 2, y - 3)";
    EXPECT_TRUE(cursorAt(39, 58, 1));
    EXPECT_TRUE(cursorAt(51, 70, 13)) << "14 columns and 14 rows, clipped to the font picture";
    EXPECT_FALSE(cursorAt(52, 70, 13));
    EXPECT_EQ(at(40, 59), (FontPixel{Style::NameEntry, 0, 0, 0})) << "the glyph is drawn over it";

    fillSurface(screen.get(), kBlank);
    drawText(font, screen.get(), 40, 60, "AB", -1, Style::NameEntry);
    EXPECT_EQ(pixelAt(screen.get(), 38, 57), kBlank) << "cursor -1 draws no box";

    fillSurface(screen.get(), kBlank);
    // The lower-case b is character 1, so its box would start at 40 + 8 - 2 = 46.
    drawText(font, screen.get(), 40, 60, "AbC", 1, Style::NameEntry);
    EXPECT_EQ(pixelAt(screen.get(), 46, 57), kBlank) << "no box on a character without a glyph";
}

// Cells are 5 pixels apart in this style, and a digit's glyph number is the digit itself, not 26
// and up.
TEST_F(TextTest, TheDigitsStyleDrawsItsSpacesWithGlyph10) {
    drawText(font, screen.get(), 100, 20, "1 2", -1, Style::Digits);
    EXPECT_EQ(at(100, 19), (FontPixel{Style::Digits, 1, 0, 0}));
    EXPECT_EQ(at(105, 19), (FontPixel{Style::Digits, 10, 0, 0}));
    EXPECT_EQ(at(110, 19), (FontPixel{Style::Digits, 2, 0, 0}));
}

TEST_F(TextTest, TheScoreLineEndsAtColumn309) {
    Game& game = h.game();
    game.pictures.font = font;
    game.pictures.screen = screen.get();
    game.world.guy.score = 1234567;
    drawScoreLine(game, 13, 2);
    // The game only borrowed the font and the screen. Both are taken back because TearDown frees
    // the font, and the screen, declared after the harness, is destroyed before it.
    game.pictures.font = Font{};
    game.pictures.screen = nullptr;
    // Fourteen cells of 5 pixels from x 240 fill columns 240 to 309, so column 309 is the last
    // glyph's column 4.
    EXPECT_EQ(readFixtureText(screen.get(), 240, 1, Style::Digits, 14), "13  2  1234567");
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(at(309, row).col, 4) << row;
        EXPECT_EQ(pixelAt(screen.get(), 310, row), kBlank) << row;
    }
}

TEST_F(TextTest, AFailedBlitReloadsTheFontAndTheTextGoesOn) {
    // With the font picture gone SDL refuses the first blit; the font comes back from its file.
    freeFont(font);
    drawText(font, screen.get(), 10, 10, "AB", -1, Style::Menu);
    // The reloaded picture lands in the fixture's own font, so TearDown has it to free.
    EXPECT_NE(font.picture, nullptr);
    EXPECT_EQ(readFixtureText(screen.get(), 10, 10, Style::Menu, 2), "_B")
        << "the failed glyph is not drawn again";
}

}  // namespace
