// The game's 16-bit arithmetic, which the file formats share with the rules.
#pragma once

#include <cstdint>

// The sum or difference of 16-bit fields, wrapped to 16 bits as the game's arithmetic is.
constexpr int16_t wrap16(int v) {
    return static_cast<int16_t>(v);
}
