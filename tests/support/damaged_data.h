// Damaged copies of the game's pictures, for the tests of what the game says about them.
#pragma once

#include <cstdint>
#include <string>

// The start of a PNG declaring a picture of width x height pixels (8-bit RGB), cut after its
// header: enough to be taken for a picture of that size.
std::string pngHeaderOf(uint32_t width, uint32_t height);

// A PNG chunk of `type` holding `data`, with its CRC, or with a CRC that does not match.
std::string pngChunk(const std::string& type, const std::string& data, bool goodCrc = true);
