// The saved herd: the file `savegame` in the working directory, laid out as
// rules/savegame_layout.h describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/savegame_layout.h"
#include "rules/world.h"

constexpr const char* SaveGamePath = "savegame";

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

// Writes the world over the start of `savegame` (a longer file keeps what it holds past the
// world), replacing the old file only once the new one is whole. Returns why the save failed,
// if it did; the game goes on either way.
std::optional<std::string> saveGame(const World& w);

// Reads `savegame` into the world; the file need only be readable. A missing file is created
// empty (0660 less the umask) and loads nothing, but nothing is made through a link whose target
// is missing. A file that cannot be opened or is not a regular file loads nothing, and a read
// that fails keeps what arrived before it; the returned line then says why. BeamReach is 88
// afterwards in every case.
std::optional<std::string> loadGame(World& w);
