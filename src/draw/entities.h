// Everything drawn on the range during a saucer wave, in one include for the frame loop.
// A wave frame draws, back to front: drawRange, drawLostCows, drawWrecks, drawHerdLayer(0),
// drawGuy, drawHerdLayer(1), drawSaucers, drawFog, drawForks.
#pragma once

#include "draw/cow_sprites.h"
#include "draw/guy_sprite.h"
#include "draw/placement.h"
#include "draw/saucer_sprites.h"
