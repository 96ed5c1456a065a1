// Kept runs: a recording with, every 100 loop passes, a digest of the world and a checksum of
// the screen's pixels. The tests record and replay them on the harness; `--verify` plays one on
// the real program, so that a build for another processor is held to the very same frames.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/game.h"

constexpr int kCheckEvery = 100;

// What one checked pass left behind.
struct PassCheck {
    uint64_t world = 0;
    uint64_t screen = 0;
    bool operator==(const PassCheck&) const = default;
};

// The checks of a kept run, as in its .digests file.
struct KeptRun {
    uint64_t data = 0;  // dataFingerprint of the game data it was recorded on
    int passes = 0;     // loop passes the run lasts
    std::vector<PassCheck> checks;
};

// FNV-1a over the red, green and blue of every pixel, row by row: the picture the player sees,
// whatever the surface's byte layout.
uint64_t screenChecksum(const SDL_Surface* screen);

// FNV-1a of the record files whose values the rules read (bmp/range.elf, bmp/sprite.elf under
// gameDir), so that a drift can be put down to the data.
uint64_t dataFingerprint(const std::string& gameDir);

// The world and the screen as they stand now.
PassCheck checkPass(const Game& game);

// The file: "data <hex>", "passes <decimal>", then one "<world hex> <screen hex>" line per check.
// A regular file only; on failure `error` says why.
bool readKeptRun(const std::string& path, KeptRun& run, std::string& error);
bool writeKeptRun(const std::string& path, const KeptRun& run);

// From start-up on: once the recording has run out, a wait for input that lasts a minute of
// virtual time ends the process (status 1) with one line naming the first check not reached.
void watchKeptRun(const KeptRun& kept);

// Runs the loop (the replay and virtual time already set up, start-up done) and checks every
// 100th pass against the kept run; then ends the process: status 0 when every check matched and
// the run lasted exactly its passes, 1 otherwise, with the first difference on standard error.
// A pass that still waits for input past the recording ends it too, as watchKeptRun says.
[[noreturn]] void verifyKeptRun(Game& game, const KeptRun& kept);
