// The sound manifest, wav/racket.elf: how many sounds there are and their names in sound order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_fault.h"

constexpr const char* SoundManifestPath = "wav/racket.elf";

// A sound's name is its file wav/<name>.wav; the game's path buffer leaves room for 246.
constexpr std::size_t SoundNameCapacity = 246;

// Sound numbers are 16-bit, so a bank can hold no more sounds (and mixing channels) than this.
constexpr int32_t SoundCountLimit = 32767;

struct SoundName {
    std::string name;
    int line = 0;  // where the manifest names it, for the sound bank's own messages
};

struct SoundManifest {
    int32_t soundCount = 0;         // sounds and mixing channels
    std::vector<SoundName> sounds;  // in manifest order, at most soundCount
};

// Reads the manifest's records from its text. On a fault `manifest` is left as it was.
std::optional<FileFault> parseSoundManifest(std::string_view text, SoundManifest& manifest);

// Reads wav/racket.elf from the working directory into `manifest`.
std::optional<FileFault> loadSoundManifest(SoundManifest& manifest);
