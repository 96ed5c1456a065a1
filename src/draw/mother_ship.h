// The mother ship on the fixed screen of its level: hit-point bar, zap bolts, the ray that
// carries the Guy off, its ground shadow, the ship, the burning wreck and the blinking lights.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>

#include "rules/world.h"

struct ShipLight {
    int16_t dx = 0;  // 0: no light here
    int16_t dy = 0;
    int16_t radius = 0;
};

constexpr int ShipDepthSteps = 7;
constexpr int LightsPerStep = 10;

// The lights of the ship's picture at each depth step (row 0 is step 1), relative to its
// top-left corner. The first light is the ship's anchor: bolts and the figure's ray start there.
extern const std::array<std::array<ShipLight, LightsPerStep>, ShipDepthSteps> ShipLights;

// Where the bolts and the figure's ray leave the ship: its first light. A depth step with no
// row of lights anchors at the ship's corner.
Point32 shipAnchor(const World& w);

// Draws, in order: the hit-point bar, a zap's start (startZap) and its bolts, the ray while the
// ship carries the Guy off, the dark ellipse of its shadow, the ship from the ship picture and,
// once wrecked, the wreck with its fire, the rising pieces and the flames on the ground.
void drawMotherShip(SDL_Surface* screen, SDL_Surface* shipPicture, SDL_Surface* sheet, World& w);

// The ship's lights for its depth step, neighbours in opposite colours, all changing colour at
// every call.
void drawShipLights(SDL_Surface* screen, World& w);

// Prepares the ship's ray and the shadows of its pictures for quick drawing on the screen's
// format (shape_spans.h); start-up calls it once the sprites are loaded. Returns whether every
// shape was prepared (the others are left to SDL_gfx).
bool prepareShipShapes(const SDL_Surface* screen, const World& w);
