// Every data file missing or damaged in turn, on the headless harness: a file the game cannot do
// without ends it with one line naming the file and its exit status, where the file is first
// read (a picture shown only later is merely named at the start, and the game plays until it is
// to be shown); a sound it can do without costs that sound only. Nothing crashes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "files/topten_table.h"
#include "support/damaged_data.h"
#include "support/harness.h"
#include "support/new_game.h"
#include "support/real_program.h"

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
    News,            // the news shows it
    Abduction,       // the end of a game lost to abduction shows it
    Victory,         // the end of a game won shows it
    NameEntry,       // a score that enters the top ten shows it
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
    // Those shown only later leave the game to start and play, and end it where they are shown.
    {"no farewell picture", false, removing("bmp/adios.png"), Reach::FarewellScreen,
     "Error loading bmp/adios.png: ", 255},
    {"no abduction picture", false, removing("bmp/abducted.png"), Reach::Abduction,
     "Error loading bmp/abducted.png: ", 255},
    {"no dumping picture", false, removing("bmp/shithaus.png"), Reach::Abduction,
     "Error loading bmp/shithaus.png: ", 255},
    {"no victory picture", false, removing("bmp/semi.png"), Reach::Victory,
     "Error loading bmp/semi.png: ", 255},
    {"no help picture", false, removing("bmp/help.png"), Reach::News,
     "Error loading bmp/help.png: ", 255},
    {"no top-ten frame", false, removing("bmp/frame.png"), Reach::News,
     "Error loading bmp/frame.png: ", 255},
    {"no name-entry picture", false, removing("bmp/tentry.png"), Reach::NameEntry,
     "Error loading bmp/tentry.png: ", 255},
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
    {"a truncated abduction picture", true, truncating("bmp/abducted.png", 2000), Reach::Abduction,
     "Error loading bmp/abducted.png: ", 255},
    {"a garbage victory picture", true, replacingWith("bmp/semi.png", binaryBytes()),
     Reach::Victory, "Error loading bmp/semi.png: ", 255},
    {"a name-entry picture of 3000 x 3000 pixels", true,
     replacingWith("bmp/tentry.png", pngHeaderOf(3000, 3000)), Reach::NameEntry,
     "Error loading bmp/tentry.png: 3000 x 3000 pixels, more than the game can use\n", 255},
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
    {"an empty sprite file", false, replacingWith("bmp/sprite.elf", ""), Reach::StartUp,
     "bmp/sprite.elf", 255},
    {"an empty sound list", false, replacingWith("wav/racket.elf", ""), Reach::StartUp,
     "wav/racket.elf", 255},
};

constexpr uint32_t kEntryScore = 5000;

// Runs the game up to where the damaged file is read, and on a little past it. Returns whether
// start-up was passed.
bool runTo(Harness& h, Reach reach) {
    if (!h.startUpToMenu()) return false;
    World& w = h.world();
    switch (reach) {
        case Reach::StartUp:
            // Past start-up the game must still play: a wave's first frames.
            if (startNewGame(w)) w.gameState = GameState::Play;
            h.runPasses(60);
            return true;
        case Reach::FarewellScreen:
            w.gameState = GameState::Quit;
            break;
        case Reach::News:
            w.gameState = GameState::News;
            break;
        case Reach::Abduction:
            w.gameState = GameState::Abducted;
            break;
        case Reach::Victory:
            w.gameState = GameState::BossBeaten;
            break;
        case Reach::NameEntry:
            w.guy.score = kEntryScore;
            w.gameState = GameState::TopTenEntry;
            break;
    }
    // The pictures are answered as they come; the run ends at the damaged one.
    for (uint32_t t = h.now() + 1000; t < h.now() + 30000; t += 1000)
        h.tap(Pad::Start, t);
    h.runUntil([] { return false; }, 30000);
    return true;
}

// "bmp/x.png" of "Error loading bmp/x.png: ...", or "" for a line of another kind.
std::string pictureNamedIn(const std::string& line) {
    const std::string start = "Error loading ";
    if (line.rfind(start, 0) != 0) return "";
    return line.substr(start.size(), line.find(": ") - start.size());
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
        const bool started = runTo(h, c.reach);

        const std::string line = lineStartingWith(h.errors(), c.line);
        ASSERT_FALSE(line.empty()) << "standard error was:\n" << h.errors();
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one whole line: " << line;
        if (c.status == kGoesOn) {
            EXPECT_FALSE(h.ended()) << h.errors();
            EXPECT_EQ(h.world().gameState, GameState::Play) << "the wave goes on";
            EXPECT_GT(h.world().clock, 50u);
        } else {
            ASSERT_TRUE(h.ended()) << h.errors();
            EXPECT_EQ(started, c.reach != Reach::StartUp) << "refused where it is first read";
            EXPECT_FALSE(h.reachedLauncher()) << "a missing file ends the process itself";
            EXPECT_EQ(h.exitStatus(), c.status);
            // A finished game's score is entered before a picture ends the game.
            const std::string entered =
                c.reach == Reach::NameEntry
                    ? "The finished game's score 5000 is entered in the top ten before the game "
                      "ends\n"
                    : "";
            EXPECT_TRUE(h.errors().ends_with(line + entered))
                << "the file's line is the last one:\n"
                << h.errors();
        }
        // A picture shown only later is named at the start, in a warning that ends nothing.
        if (c.reach != Reach::StartUp) {
            const std::string warning =
                "Warning: " + pictureNamedIn(c.line) + " cannot be loaded (";
            EXPECT_NE(h.errors().find(warning), std::string::npos) << h.errors();
        }
    }
}

// Repro: rm bmp/adios.png; saucer-range --verify menus-saves-loads.replay menus-saves-loads.digests
// The farewell picture is shown only on the way out: the game starts, names it, and plays.
TEST(BadInputOfTheRealProgram, AGameDirectoryWithoutItsFarewellPictureStartsAndPlays) {
    ErrorLog log;
    const auto status = verifyKeptRun(
        "menus-saves-loads", [](const std::string& dir) { fs::remove(dir + "/bmp/adios.png"); },
        log);
    ASSERT_TRUE(status && WIFEXITED(*status)) << log.text();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << log.text();
    EXPECT_NE(log.text().find("Warning: bmp/adios.png cannot be loaded ("), std::string::npos)
        << log.text();
}

// A picture that fails where it is shown ends the game, but a finished game's score goes into
// the top ten first, under the name spelt last, also when the picture was whole at the start.
// A game that is not finished enters nothing.
// Repro: start, finish a game, remove bmp/abducted.png before the Guy is carried off.
TEST(BadInput, APictureFailingAfterTheStartEntersTheFinishedGamesScoreFirst) {
    const struct {
        const char* picture;
        int16_t state;  // where the game is when the picture is removed
        bool finished;
    } cases[] = {{"bmp/abducted.png", GameState::Abducted, true},
                 {"bmp/shithaus.png", GameState::Abducted, true},
                 {"bmp/semi.png", GameState::BossBeaten, true},
                 {"bmp/tentry.png", GameState::TopTenEntry, true},
                 {"bmp/adios.png", GameState::Quit, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        HarnessOptions options = onFixtureData();
        options.copyData = true;
        Harness h(options);
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        fs::remove(fs::path(h.dir()) / c.picture);
        World& w = h.world();
        w.guy.score = 5000;
        w.gameState = c.state;
        // The pictures before the broken one are answered as they come.
        for (uint32_t t = h.now() + 1000; t < h.now() + 30000; t += 1000)
            h.tap(Pad::Start, t);
        EXPECT_FALSE(h.runUntil([&] { return w.gameState == GameState::MainMenu; }, 30000));

        ASSERT_TRUE(h.ended());
        EXPECT_EQ(h.exitStatus(), 255);
        const std::string broken =
            lineStartingWith(h.errors(), "Error loading " + std::string(c.picture) + ": ");
        ASSERT_FALSE(broken.empty()) << h.errors();
        std::ifstream file(TopTenFilePath, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        ASSERT_EQ(bytes.size(), TopTenFileBytes);
        const TopTen table =
            decodeTopTen(std::span<const uint8_t, TopTenFileBytes>(bytes.data(), TopTenFileBytes));
        const std::string entered =
            "The finished game's score 5000 is entered in the top ten before the game ends\n";
        if (c.finished) {
            EXPECT_TRUE(h.errors().ends_with(broken + entered)) << h.errors();
            EXPECT_EQ(table[1].score, 5000u);
            EXPECT_EQ(nameOf(table[1]), " ");
        } else {
            EXPECT_TRUE(h.errors().ends_with(broken)) << h.errors();
            EXPECT_EQ(table[1].score, 0u);
        }
    }
}

}  // namespace
