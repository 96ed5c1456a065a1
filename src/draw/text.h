// The bitmap font: seven styles of fixed-pitch glyphs cut from bmp/alpha.png, and the cursor box
// that marks one character of a text.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>

constexpr const char* FontPicturePath = "bmp/alpha.png";

// One style: a strip of equal glyphs on one row of the font picture.
struct TextStyle {
    int16_t glyphCount;  // 10 marks the digits-only strip
    int16_t glyphW;
    int16_t glyphH;
    int16_t originX;
    int16_t originY;
};

namespace Style {
constexpr int16_t Menu = 0;
constexpr int16_t MenuSelected = 1;
constexpr int16_t Digits = 2;
constexpr int16_t NameEntry = 3;
constexpr int16_t Table = 4;
constexpr int16_t Message = 5;
constexpr int16_t Spare = 6;
}  // namespace Style

constexpr std::array<TextStyle, 7> TextStyles{{
    {35, 8, 8, 0, 0},
    {35, 8, 8, 0, 10},
    {10, 5, 8, 0, 128},
    {35, 8, 11, 0, 20},
    {35, 7, 10, 0, 31},
    {35, 8, 11, 0, 41},
    {35, 7, 10, 0, 53},
}};

// The font picture; none before loadFont and after freeFont.
struct Font {
    SDL_Surface* picture = nullptr;
};

// Loads the font picture with its colour key. A picture that cannot be loaded ends the process.
void loadFont(Font& font);

// Loads the font picture afresh and puts it in place of the old one (after a failed blit).
void reloadFont(Font& font);

// Releases the font picture, if there is one.
void freeFont(Font& font);

// Where glyph g of a style lies on the font picture (16-bit arithmetic, as the game's own).
SDL_Rect glyphRect(int16_t g, int16_t style);

// Draws text with its first cell at (x, y), position i at x + i x glyphW. Characters without a
// glyph leave their cell empty. cursor is the position to mark with the cursor box, or -1.
void drawText(Font& font, SDL_Surface* surface, int16_t x, int16_t y, const char* text,
              int16_t cursor, int16_t style);
