// The saved herd: the file `savegame` in the working directory, the world's records one after
// another in little-endian form, 550 bytes for a herd of 13 cows.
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
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/world.h"

constexpr const char* SaveGamePath = "savegame";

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

// The world as the file stores it.
std::vector<uint8_t> encodeSaveGame(const World& w);

// Copies the file's bytes into the world block by block, the cows into the herd as it stands.
// A block the bytes do not fill is loaded as far as they go, a field cut short keeping the
// bytes that did arrive, and the load stops there: what has not arrived keeps its value.
// Bytes past the last cow are ignored. Returns how many bytes went into the world.
std::size_t decodeSaveGame(World& w, std::span<const uint8_t> bytes);

// Everything a load does once the bytes are in hand: decodes them, brings the picture-picking
// fields they reached into bounds (a value the game wrote comes back as it was), and resets
// BeamReach to 88.
void restoreSaveGame(World& w, std::span<const uint8_t> bytes);

// Writes the world to `savegame`, replacing the old file only once the new one is whole.
// Returns why the save failed, if it did; the game goes on either way.
std::optional<std::string> saveGame(const World& w);

// Reads `savegame` into the world; the file need only be readable. A missing file is created
// empty (0660) and loads nothing, but nothing is made through a link whose target is missing;
// a file that cannot be opened or is not a regular file loads nothing. BeamReach is 88
// afterwards in every case.
void loadGame(World& w);
