// A fingerprint of the world state, for comparing a replayed game with its recording.
#pragma once

#include <cstdint>

#include "rules/world.h"

// FNV-1a over every field the rules and the drawing keep, field by field.
uint64_t worldDigest(const World& w);
