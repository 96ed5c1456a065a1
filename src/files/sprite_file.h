// Loading the sprite catalogue from its record file, bmp/sprite.elf.
#pragma once

#include <optional>
#include <string_view>

#include "files/file_fault.h"
#include "files/sprites.h"

constexpr const char* SpriteFilePath = "bmp/sprite.elf";

// Builds the catalogue from the text of a sprite file. On a fault `catalogue` is left as it was.
std::optional<FileFault> parseSprites(std::string_view text, SpriteCatalogue& catalogue);

// Reads bmp/sprite.elf from the working directory into `catalogue`.
std::optional<FileFault> loadSprites(SpriteCatalogue& catalogue);
