// The herd on the range: lost cows lying still, and the grazing and beamed cows drawn in two
// layers around the Guy's row so that depth shows by drawing order.
#pragma once

#include <SDL/SDL.h>

#include "rules/world.h"

// Cows taken or run over. Writes their sprite and frame.
void drawLostCows(SDL_Surface* screen, SDL_Surface* sheet, World& w);

// Grazing cows and cows in a beam: layer 0 those whose row is at most the Guy's, layer 1 those
// below him. Writes their sprite and frame, and flips w.beamFlip for every beamed cow.
void drawHerdLayer(SDL_Surface* screen, SDL_Surface* sheet, World& w, int layer);
