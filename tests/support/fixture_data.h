// A small, plain data set for tests that must not depend on the game's artwork: a flat range,
// a catalogue of numbered rectangles, single-colour pictures (written as BMP, which the picture
// loader recognises whatever the file is called) and short silent sounds.
#pragma once

#include <SDL/SDL.h>

#include <string>

struct FixtureLayout {
    int segmentCount = 100;
    int segmentWidth = 32;
    int floorY = 232;
    int groundY = 120;
    int pastureY = 130;
    int slopeStep = 8;
};

// Writes bmp/ and wav/ with every file the game reads into dir.
void writeFixtureData(const std::string& dir, const FixtureLayout& layout = {});

// The sprite numbers the fixture's range uses for its backdrop, surface and fill.
constexpr int kFixtureBackdrop = 180;
constexpr int kFixtureSurface = 181;
constexpr int kFixtureFill = 182;

// The fixture font (bmp/alpha.png) is colour key everywhere but on its glyphs and its cursor box,
// and every pixel of those tells where it came from: a glyph pixel is (240 + style, glyph,
// row x 8 + column), a cursor box pixel is (250, 250, row).
constexpr Uint8 kFontGlyphRed = 240;
constexpr Uint8 kFontCursorRed = 250;

// Reads back `length` cells of a text drawn in the fixture font at (x, y) in a style: each cell's
// glyph is known by its top-left pixel, one row above y. A cell without a glyph reads as '_'.
std::string readFixtureText(SDL_Surface* surface, int x, int y, int style, int length);

// The colour of a pixel of a 24- or 32-bit surface.
SDL_Color surfacePixel(SDL_Surface* surface, int x, int y);
