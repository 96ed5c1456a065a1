// The layout of the saved herd: the world's records one after another in little-endian form,
// 550 bytes for a herd of 13 cows. Saving and loading use it, and so do the bounds kept on a load.
//
//   offset  size   block
//        0     4   Clock
//        4    28   Guy (two fill bytes after statusTimer)
//       32     8   the sound flags: audioOn, noiseOn, musicOn and one unused word
//       40     8   Vport
//       48    20   Boss
//       68     2   Boss health
//       70   220   all 11 saucer slots, 20 bytes each
//      290  20 x n the n cows of the herd; n itself is not stored
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/world.h"

constexpr std::size_t SavedClockBytes = 4;
constexpr std::size_t SavedGuyBytes = 28;
constexpr std::size_t SavedFlagsBytes = 8;
constexpr std::size_t SavedVportBytes = 8;
constexpr std::size_t SavedBossBytes = 20;
constexpr std::size_t SavedHealthBytes = 2;
constexpr std::size_t SavedMoverBytes = 20;
constexpr std::size_t SavedSaucersBytes = SavedMoverBytes * SaucerSlots;
constexpr std::size_t SavedHerdOffset = 290;

// The length of the file for a herd of `cows`.
constexpr std::size_t saveGameBytes(int16_t cows) {
    return SavedHerdOffset + SavedMoverBytes * static_cast<std::size_t>(cows < 0 ? 0 : cows);
}
