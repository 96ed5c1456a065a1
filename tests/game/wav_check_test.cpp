// The size check of a WAV before the mixer decodes it: the sound's length at the mixer's rate,
// from the chunks the file really holds.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "sound/wav_check.h"

namespace {

std::string le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// A mono 16-bit WAV: an optional chunk ahead of the format, then `samples` bytes of data whose
// chunk declares `declared` bytes.
std::string wav(uint32_t rate, const std::string& before, uint32_t declared, uint32_t samples) {
    const std::string fmt = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
                            le(rate * 2, 4) + le(2, 2) + le(16, 2);
    const std::string body =
        "WAVE" + before + fmt + "data" + le(declared, 4) + std::string(samples, '\0');
    return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

std::optional<std::string> faultOf(const std::string& bytes) {
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const auto fault = wavSizeFault(file, 22050, 2);
    EXPECT_EQ(SDL_RWtell(file), 0) << "left at its start for the loader";
    SDL_RWclose(file);
    return fault;
}

TEST(WavCheck, ASoundIsMeasuredAtTheMixersRateFromTheSamplesItHolds) {
    // A second at 22050 Hz is 88200 bytes at the mixer's stereo.
    EXPECT_EQ(faultOf(wav(22050, "", 44100, 44100)), std::nullopt);
    // 1 Hz makes that second 22050 times as long.
    EXPECT_EQ(faultOf(wav(1, "", 44100, 44100)),
              "sample rate 1 Hz makes 1854 MB of sound at 22050 Hz, more than the game can use");
    // A data chunk that declares more than the file holds is measured by what it holds, as the
    // loader reads it.
    EXPECT_EQ(faultOf(wav(22050, "", 0xFFFFFFF0u, 44100)), std::nullopt);
    // Chunks ahead of the format are passed over, their odd length padded.
    const std::string list = "LIST" + le(5, 4) + "abcde" + std::string(1, '\0');
    EXPECT_EQ(faultOf(wav(1, list, 44100, 44100)),
              "sample rate 1 Hz makes 1854 MB of sound at 22050 Hz, more than the game can use");
    // What is no WAV at all is left to the loader to name.
    EXPECT_EQ(faultOf("RIFX" + wav(1, "", 44100, 44100).substr(4)), std::nullopt);
    EXPECT_EQ(faultOf(wav(0, "", 44100, 44100)), std::nullopt);
}

}  // namespace
