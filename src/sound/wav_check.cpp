// Walking a WAV's chunks for its format and the length of its samples.
#include "sound/wav_check.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t le32(const uint8_t* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more moved up 24 places
    // would not fit a signed int.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool readBytes(SDL_RWops* file, uint8_t* bytes, int count) {
    return static_cast<int>(SDL_RWread(file, bytes, 1, count)) == count;
}

// The format chunk's fields that decide a sound's length, and the bytes of samples the file
// holds (no more than its data chunk declares).
struct WavShape {
    bool hasFormat = false;
    bool hasData = false;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
    uint64_t dataBytes = 0;
};

// Fields are filled only as chunks turn up, so a file that is no WAV or ends early comes back with
// a flag still false. The file is left wherever the walk stopped.
WavShape readShape(SDL_RWops* file) {
    WavShape shape;
    const int end = SDL_RWseek(file, 0, RW_SEEK_END);
    uint8_t riff[12];
    if (end < 0 || SDL_RWseek(file, 0, RW_SEEK_SET) != 0 || !readBytes(file, riff, 12) ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return shape;
    uint8_t header[8];
    while (!shape.hasData && readBytes(file, header, 8)) {
        const uint32_t length = le32(header + 4);
        // The chunk's body starts here. The skip below counts from this point, however much of the
        // body has been read.
        const int at = SDL_RWtell(file);
        if (std::memcmp(header, "fmt ", 4) == 0 && length >= 16) {
            uint8_t fmt[16];
            if (!readBytes(file, fmt, 16)) break;
            shape.hasFormat = true;
            shape.channels = le16(fmt + 2);
            shape.sampleRate = le32(fmt + 4);
            shape.bitsPerSample = le16(fmt + 14);
        } else if (std::memcmp(header, "data", 4) == 0) {
            shape.hasData = true;
            // A declared length running past the end counts only the bytes really there.
            shape.dataBytes = std::min<uint64_t>(length, static_cast<uint64_t>(end - at));
            break;
        }
        // Chunks are padded to an even length.
        const int64_t next = int64_t{at} + length + (length & 1u);
        if (next > end || SDL_RWseek(file, static_cast<int>(next), RW_SEEK_SET) < 0) break;
    }
    return shape;
}

}  // namespace

std::optional<std::string> wavSizeFault(SDL_RWops* file, int mixRate, int mixChannels) {
    const WavShape shape = readShape(file);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    if (!shape.hasFormat || !shape.hasData || shape.channels == 0 || shape.sampleRate == 0 ||
        shape.bitsPerSample == 0)
        return std::nullopt;
    const uint64_t frames = shape.dataBytes * 8 / (uint64_t{shape.channels} * shape.bitsPerSample);
    // Multiplying before dividing keeps the precision. 22050 frames marked 1 Hz, for a 22050 Hz
    // stereo mixer, become 486202500 frames of 4 bytes, reported as 1854 MB.
    const uint64_t converted = frames * static_cast<uint64_t>(mixRate) / shape.sampleRate *
                               static_cast<uint64_t>(mixChannels) * 2;
    if (converted <= LargestSoundBytes) return std::nullopt;
    return "sample rate " + std::to_string(shape.sampleRate) + " Hz makes " +
           std::to_string(converted >> 20) + " MB of sound at " + std::to_string(mixRate) +
           " Hz, more than the game can use";
}
