// What the game checks of a WAV before the mixer decodes it. The mixer converts every sound to
// its own rate at load time, so a sample rate far below it (a damaged header says 1 Hz) makes a
// second of sound into hours, and the loader could only say "Out of memory".
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <optional>
#include <string>

// The most one sound may take once converted: six minutes of the mixer's stereo at 22050 Hz,
// far more than any sound of the game (the longest music track takes 1.4 MB).
constexpr uint64_t LargestSoundBytes = 32u << 20;

// Reads the chunk headers of the WAV in `file` (and seeks back to its start) and says why the
// game cannot use it, naming the field: a sound that would take more than LargestSoundBytes at
// `mixRate` Hz, `mixChannels` channels of 16-bit samples. Nothing when it can, and for anything
// the mixer's loader judges and names itself (no WAV at all, a missing chunk, a bad field).
std::optional<std::string> wavSizeFault(SDL_RWops* file, int mixRate, int mixChannels);
