// Every data file missing or damaged in turn, on the headless harness: a file the game cannot do
// without ends it with one line naming the file and its exit status; a sound it can do without
// costs that sound only. Nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/damaged_data.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace fs = std::filesystem;

namespace {

// What is done to the run's data before start-up.
using Damage = std::function<void(const fs::path& dir)>;

Damage removing(const char* file) {
    return [file](const fs::path& dir) { fs::remove(dir / file); };
}

// The file cut down to its first `keep` bytes.
Damage truncating(const char* file, std::uintmax_t keep) {
    return [file, keep](const fs::path& dir) { fs::resize_file(dir / file, keep); };
}

Damage replacingWith(const char* file, std::string bytes) {
    return [file, bytes](const fs::path& dir) {
        std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << bytes;
    };
}

// Bytes no record file, picture or sound holds: control characters, high bytes and zeros.
std::string binaryBytes() {
    std::string bytes;
    for (int i = 0; i < 600; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

// Where the game must get to for the damaged file to be read.
enum class Reach {
    StartUp,         // start-up reads it
    FarewellScreen,  // the main menu's escape shows it
    Abduction,       // the end of a game lost to abduction shows it
    Victory,         // the end of a game won shows it
};

struct Case {
    const char* what;
    bool gameData;  // the game's own files (real PNG and WAV); otherwise the plain fixture
    Damage damage;
    Reach reach;
    const char* line;  // the start of the line on standard error
    int status;        // the exit status, or -1: the game goes on
};

constexpr int kGoesOn = -1;

const Case kCases[] = {
    // The three record files.
    {"no range file", false, removing("bmp/range.elf"), Reach::StartUp,
     "fatal error reading bmp/range.elf\n", 255},
    {"no sprite file", false, removing("bmp/sprite.elf"), Reach::StartUp,
     "fatal error reading bmp/sprite.elf\n", 255},
    {"no sound list", false, removing("wav/racket.elf"), Reach::StartUp,
     "error reading wav/racket.elf\n", 255},
    // The pictures: those of start-up, then those shown later.
    {"no font", false, removing("bmp/alpha.png"), Reach::StartUp,
     "Error loading bmp/alpha.png: ", 255},
    {"no brand picture", false, removing("bmp/brand.png"), Reach::StartUp,
     "Error loading bmp/brand.png: ", 255},
    {"no sprite sheet", false, removing("bmp/truck.png"), Reach::StartUp,
     "Error loading bmp/truck.png: ", 255},
    {"no fog", false, removing("bmp/fog.png"), Reach::StartUp, "Error loading bmp/fog.png: ", 255},
    {"no panel", false, removing("bmp/door.png"), Reach::StartUp,
     "Error loading bmp/door.png: ", 255},
    {"no mother ship", false, removing("bmp/boss.png"), Reach::StartUp,
     "Error loading bmp/boss.png: ", 255},
    {"no title picture", false, removing("bmp/vexlo.png"), Reach::StartUp,
     "Error loading bmp/vexlo.png: ", 255},
    {"no farewell picture", false, removing("bmp/adios.png"), Reach::FarewellScreen,
     "Error loading bmp/adios.png: ", 255},
    {"no abduction picture", false, removing("bmp/abducted.png"), Reach::Abduction,
     "Error loading bmp/abducted.png: ", 255},
    {"no dumping picture", false, removing("bmp/shithaus.png"), Reach::Abduction,
     "Error loading bmp/shithaus.png: ", 255},
    {"no victory picture", false, removing("bmp/semi.png"), Reach::Victory,
     "Error loading bmp/semi.png: ", 255},
    // A sound: the game goes on without it.
    {"no sound file", false, removing("wav/sound2.wav"), Reach::StartUp,
     "error load wav/sound2.wav: ", kGoesOn},
    // Damaged pictures and sounds of the game's own data.
    {"a truncated sprite sheet", true, truncating("bmp/truck.png", 300), Reach::StartUp,
     "Error loading bmp/truck.png: ", 255},
    {"a garbage fog picture", true, replacingWith("bmp/fog.png", binaryBytes()), Reach::StartUp,
     "Error loading bmp/fog.png: ", 255},
    {"a truncated brand picture", true, truncating("bmp/brand.png", 100), Reach::StartUp,
     "Error loading bmp/brand.png: ", 255},
    {"a truncated font", true, truncating("bmp/alpha.png", 64), Reach::StartUp,
     "Error loading bmp/alpha.png: ", 255},
    {"a truncated sound", true, truncating("wav/moo.wav", 30), Reach::StartUp,
     "error load wav/moo.wav: ", kGoesOn},
    {"a garbage sound", true, replacingWith("wav/zap.wav", binaryBytes()), Reach::StartUp,
     "error load wav/zap.wav: ", kGoesOn},
    // Pictures larger than the game can use are refused before they are decoded.
    {"a sprite sheet of 16000 x 44000 pixels", true,
     replacingWith("bmp/truck.png", pngHeaderOf(16000, 44000)), Reach::StartUp,
     "Error loading bmp/truck.png: 16000 x 44000 pixels, more than the game can use\n", 255},
    {"a brand picture of 3000 x 3000 pixels", true,
     replacingWith("bmp/brand.png", pngHeaderOf(3000, 3000)), Reach::StartUp,
     "Error loading bmp/brand.png: 3000 x 3000 pixels, more than the game can use\n", 255},
    {"a font 20000 pixels wide", true, replacingWith("bmp/alpha.png", pngHeaderOf(20000, 1)),
     Reach::StartUp, "Error loading bmp/alpha.png: 20000 x 1 pixels, more than the game can use\n",
     255},
    // Damaged record files.
    {"binary bytes for the range", false, replacingWith("bmp/range.elf", binaryBytes()),
     Reach::StartUp, "bmp/range.elf", 255},
    {"binary bytes for the sprites", false, replacingWith("bmp/sprite.elf", binaryBytes()),
     Reach::StartUp, "bmp/sprite.elf", 255},
    {"binary bytes for the sound list", false, replacingWith("wav/racket.elf", binaryBytes()),
     Reach::StartUp, "wav/racket.elf", 255},
    {"an empty range file", false, replacingWith("bmp/range.elf", ""), Reach::StartUp,
     "bmp/range.elf", 255},
    // A segment count past 16 bits played as 50 segments.
    {"a segment count of 65586", false,
     replacingWith("bmp/range.elf", "#:232,65586,76,116,6,64,0,180\nr:1,181,191\n"), Reach::StartUp,
     "bmp/range.elf:1: value 65586 is out of the range -32768 to 32767\n", 255},
    {"an empty sprite file", false, replacingWith("bmp/sprite.elf", ""), Reach::StartUp,
     "bmp/sprite.elf", 255},
    {"an empty sound list", false, replacingWith("wav/racket.elf", ""), Reach::StartUp,
     "wav/racket.elf", 255},
};

// Runs the game up to where the damaged file is read, and on a little past it.
void runTo(Harness& h, Reach reach) {
    if (!h.startUpToMenu()) return;
    World& w = h.world();
    switch (reach) {
        case Reach::StartUp:
            // Past start-up the game must still play: a wave's first frames.
            if (startNewGame(w)) w.gameState = GameState::Play;
            h.runPasses(60);
            return;
        case Reach::FarewellScreen:
            w.gameState = GameState::Quit;
            break;
        case Reach::Abduction:
            w.gameState = GameState::Abducted;
            break;
        case Reach::Victory:
            w.gameState = GameState::BossBeaten;
            break;
    }
    // The end pictures are answered as they come; the run ends at the missing one.
    for (uint32_t t = h.now() + 1000; t < h.now() + 30000; t += 1000)
        h.tap(Pad::Start, t);
    h.runUntil([&] { return w.gameState == GameState::TopTenEntry; }, 30000);
}

// The whole line the game wrote for the damaged file.
std::string lineStartingWith(const std::string& errors, const std::string& start) {
    const size_t at = errors.find(start);
    if (at == std::string::npos) return {};
    const size_t end = errors.find('\n', at);
    return errors.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
}

TEST(BadInput, EachFileMissingOrDamagedGivesItsLineAndItsEnd) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HarnessOptions options = c.gameData ? HarnessOptions{} : onFixtureData();
        options.copyData = true;
        Harness h(options);
        c.damage(h.dir());
        runTo(h, c.reach);

        const std::string line = lineStartingWith(h.errors(), c.line);
        ASSERT_FALSE(line.empty()) << "standard error was:\n" << h.errors();
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one whole line: " << line;
        if (c.status == kGoesOn) {
            EXPECT_FALSE(h.ended()) << h.errors();
            EXPECT_EQ(h.world().gameState, GameState::Play) << "the wave goes on";
            EXPECT_GT(h.world().clock, 50u);
        } else {
            ASSERT_TRUE(h.ended()) << h.errors();
            EXPECT_FALSE(h.reachedLauncher()) << "a missing file ends the process itself";
            EXPECT_EQ(h.exitStatus(), c.status);
            EXPECT_TRUE(h.errors().ends_with(line)) << "the file's line is the last one:\n"
                                                    << h.errors();
        }
    }
}

}  // namespace
