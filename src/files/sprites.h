// The sprite catalogue: numbered pictures as frame rectangles on a sheet, loaded from
// bmp/sprite.elf.
#pragma once

#include <cstdint>
#include <vector>

// A rectangle on a sheet picture, laid out like SDL's own (signed corner, unsigned size),
// but free of SDL so the rules can measure sprites.
struct Rect16 {
    int16_t x = 0;
    int16_t y = 0;
    uint16_t w = 0;
    uint16_t h = 0;
};

// The box of a sprite: an offset and size relative to where the sprite is drawn.
struct Box16 {
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;
    int16_t h = 0;
};

struct Sprite {
    uint16_t spare7 = 0;
    int16_t frameCount = 0;
    uint16_t spare5 = 0;
    uint16_t spare8 = 0;
    Box16 box;
    std::vector<Rect16> frames;  // frameCount + 1 rectangles
};

struct SpriteCatalogue {
    int16_t spriteCount = 0;
    std::vector<Sprite> entries;  // spriteCount + 1 entries once loaded

    // Out-of-range numbers give an empty sprite or rectangle rather than reading past the table.
    const Sprite& at(int n) const;
    const Rect16& frame(int n, int k) const;
    const Rect16& firstFrame(int n) const { return frame(n, 0); }
    uint16_t frameWidth(int n) const { return firstFrame(n).w; }
    uint16_t frameHeight(int n) const { return firstFrame(n).h; }
};
