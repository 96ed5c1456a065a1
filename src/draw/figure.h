// The figure the arriving mother ship burns into the field with its ray: 70 marks laid one per
// frame in the shape of a peace sign, which then stay for the rest of the level.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>

#include "rules/world.h"

struct FigurePoint {
    int16_t x = 0;
    int16_t y = 0;
    int16_t size = 0;  // 1 to 8: the mark is sprite size + 166, bigger nearer the viewer
};

constexpr int FigurePointCount = 70;

// The marks in the order they are laid: the circle counter-clockwise from its top, the upper
// half of the bar, the two lower diagonals, the lower half of the bar.
extern const std::array<FigurePoint, FigurePointCount> FigurePath;

// Draws the FigureCount marks laid so far. While the figure is incomplete it also draws the next
// mark (the head) with the ray from the ship's anchor and a glow on it, and counts it as laid.
void drawFigure(SDL_Surface* screen, SDL_Surface* sheet, World& w);
