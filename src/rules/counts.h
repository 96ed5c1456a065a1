// The two counts the frame loop ends waves and games on.
#pragma once

#include <cstdint>

#include "rules/world.h"

// Cows still grazing; cows in a beam do not count.
int16_t countCows(const World& w);

// Saucers of the current wave (2 x level) not yet down.
int16_t countSaucers(const World& w);
