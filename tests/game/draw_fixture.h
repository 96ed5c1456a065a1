// A small synthetic world for drawing tests: a 24-bit sheet whose every pixel tells which
// sprite, frame, row and column it belongs to, a small range of equal segments, and a screen
// with the game's pixel format, so that a probed screen pixel says what was drawn there.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "rules/world.h"

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Rgb {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    bool operator==(const Rgb&) const = default;
};

// A software surface with the screen's 24-bit format (red 0xFF0000, green 0xFF00, blue 0xFF).
SurfacePtr makeSurface24(int width, int height);
Rgb pixelAt(SDL_Surface* s, int x, int y);
void putPixel(SDL_Surface* s, int x, int y, Rgb c);
void fillSurface(SDL_Surface* s, Rgb c);

// Sheet pixels carry their origin: red = sprite number, green = frame x 64 + row, blue = column.
// Sprites are at most 64 rows high and have at most 4 frames; sprite 255 is never defined, so
// neither the blank colour nor the colour key can be mistaken for a sprite pixel.
struct SheetPixel {
    int sprite = -1;  // -1: not a sheet pixel (the screen's blank colour)
    int frame = 0;
    int row = 0;
    int col = 0;
    bool operator==(const SheetPixel&) const = default;
};
void PrintTo(const SheetPixel& p, std::ostream* os);
SheetPixel sheetPixel(int sprite, int frame, int row, int col);
constexpr SheetPixel kBlankPixel{};

// One screen pixel and what it should show.
struct Probe {
    int x;
    int y;
    SheetPixel expected;
};

constexpr Rgb kBlank{255, 255, 255};
constexpr Rgb kColourKey{255, 85, 213};

// Sprite numbers of the range pictures.
constexpr int16_t kBackdropSprite = 180;
constexpr int16_t kFillSprite = 181;
constexpr int16_t kClearSurfaceSprite = 182;  // all colour key: shows what lies behind it
constexpr int16_t kFirstSurfaceSprite = 184;  // segment i has surface kFirstSurfaceSprite + i
constexpr int kBackdropHeight = 40;
constexpr int kFillHeight = 30;
constexpr int kSurfaceHeight = 16;

class DrawFixture : public ::testing::Test {
  protected:
    DrawFixture();

    // Paints a sprite of frameCount frames (at least one frame is painted) on the sheet and
    // enters it in the catalogue with frameCount + 1 rectangles, as the loader does.
    void defineSprite(int n, int width, int height, int frameCount = 1, Box16 box = {},
                      bool clear = false);

    // The entity pictures 0 to 179 with fixed sizes per family (see the .cpp).
    void defineEntitySprites();

    // count segments of the given width, all flat with their ground at groundY; segment i has
    // its own surface picture so a probe tells the segment apart.
    void setRange(int16_t width, int16_t count, int16_t groundY);
    void setSegment(int index, int16_t slope, int16_t y, int16_t surface);

    void setHerd(std::initializer_list<Cow> cows);

    SheetPixel probe(int x, int y) const;
    void expectProbes(const std::vector<Probe>& probes) const;

    World world;
    SurfacePtr sheet;
    SurfacePtr screen;

  private:
    int packX_ = 0;
    int packY_ = 0;
    int rowHeight_ = 0;
};

// Entity sizes of the fixture's catalogue.
constexpr int kGuyW = 40, kGuyH = 20;
constexpr int kGuyShadowW = 36, kGuyShadowH = 8;
constexpr int kSaucerShadowW = 24, kSaucerShadowH = 6;
constexpr int kSaucerW = 30, kSaucerH = 14;
constexpr int kHitSaucerW = 30, kHitSaucerH = 15;
constexpr int kCowW = 20, kCowH = 12;
constexpr int kCowShadowW = 16, kCowShadowH = 4;
constexpr int kUpDownCowW = 14;
constexpr int kForkW = 8, kForkH = 10;
constexpr Box16 kForkBox{30, -12, 0, 0};
constexpr int kHitShadowW = 28, kHitShadowH = 8;
