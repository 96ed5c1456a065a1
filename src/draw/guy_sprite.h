// The Guy's truck with its shadow, the fork in his hand and the glow of a stun.
#pragma once

#include <SDL/SDL.h>

#include "rules/world.h"

// Draws the Guy and writes the body sprite drawn into w.guy.sprite, which the rules measure.
void drawGuy(SDL_Surface* screen, SDL_Surface* sheet, World& w);
