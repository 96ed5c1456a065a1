// A herd saved through the herd menu and a score entered in the table outlive the program: the
// game is started afresh in the same directory, the herd is loaded and played on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "files/atomic_file.h"

#include "rules/savegame.h"
#include "rules/setup.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

// What the first run left: the saved world as it stood, and the score at the save.
struct Saved {
    std::vector<uint8_t> world;
    uint32_t score = 0;
    uint32_t clock = 0;
};

// Plays a few frames of wave 3, pauses, saves through the herd menu, then ends the game
// with a top-ten entry. Returns the directory to start the game again in.
std::string playSaveAndEnter(Saved& saved) {
    Harness h(onFixtureData());
    EXPECT_TRUE(startNewHerd(h)) << h.errors();
    World& w = h.world();
    w.guy.level = 3;
    placeSaucers(w, 6);
    w.guy.score = 123456;
    EXPECT_TRUE(h.runPasses(20));
    h.tap(Pad::Select, h.now() + 10);
    EXPECT_TRUE(h.runUntil([&] { return w.gameState == GameState::MainMenu; }, 2000));

    h.menuPresses({Pad::B});  // DEFEND THE HERD
    EXPECT_TRUE(h.runPasses(1));
    EXPECT_EQ(w.gameState, GameState::HerdMenu);
    saved.world = encodeSaveGame(w);
    saved.score = w.guy.score;
    saved.clock = w.clock;
    h.menuPresses({Pad::Down, Pad::Down, Pad::B});  // SAVE THIS HERD
    EXPECT_TRUE(h.runPasses(1));
    EXPECT_EQ(w.guy.score, saved.score + 1);
    EXPECT_EQ(std::filesystem::file_size(SaveGamePath), 550u);

    // The game's end: the score goes into the table, which is written at once.
    w.gameState = GameState::TopTenEntry;
    h.menuPresses({Pad::A});
    EXPECT_TRUE(h.runPasses(1));
    EXPECT_EQ(h.game().scores.topTen[1].score, saved.score + 1);
    EXPECT_EQ(h.errors().find("Cannot"), std::string::npos) << h.errors();
    return h.keepRunDirectory();
}

TEST(SavedHerd, ComesBackAfterARestartAndPlaysOn) {
    Saved saved;
    HarnessOptions options = onFixtureData();
    options.runDirectory = playSaveAndEnter(saved);
    ASSERT_FALSE(HasFailure());

    Harness h(options);
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    World& w = h.world();
    EXPECT_EQ(w.guy.score, 0u);
    EXPECT_EQ(h.game().scores.topTen[0].score, 900000u);
    EXPECT_EQ(h.game().scores.topTen[1].score, saved.score + 1) << "the table was read back";

    h.menuPresses({Pad::B});  // DEFEND THE HERD
    ASSERT_TRUE(h.runPasses(1));
    h.menuPresses({Pad::Down, Pad::B});  // LOAD SAVED HERD
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(w.gameState, GameState::HerdMenu);
    EXPECT_EQ(w.guy.score, saved.score + 1);
    EXPECT_EQ(w.beamReach, 88);
    // Everything past the Guy's block and the sound flags: the view, the ship, saucers, cows.
    const std::vector<uint8_t> loaded = encodeSaveGame(w);
    EXPECT_TRUE(std::equal(loaded.begin() + 40, loaded.end(), saved.world.begin() + 40));
    EXPECT_EQ(w.clock, saved.clock);

    h.menuPresses({Pad::B});  // CONTINUE, where the menu now opens
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(w.gameState, GameState::Play);
    EXPECT_EQ(w.guy.level, 3);
    EXPECT_EQ(w.guy.score, saved.score + 2);
    ASSERT_TRUE(h.runPasses(30)) << h.errors();
    EXPECT_EQ(w.clock, saved.clock + 30) << "the saved wave plays on";
}

// A full disk: neither the saved herd nor the table can be written. Each failure says so in one
// line, the old files stay as they were, and the game goes on.
TEST(SavedHerd, AFullDiskKeepsTheOldFilesAndTheGameGoesOn) {
    Harness h(onFixtureData());
    ASSERT_TRUE(startNewHerd(h)) << h.errors();
    World& w = h.world();
    const std::vector<uint8_t> oldSave(550, 0x5A);
    std::ofstream(SaveGamePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(oldSave.data()), 550);
    auto contents = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    const std::vector<uint8_t> oldTable = contents(TopTenFilePath);
    ASSERT_EQ(oldTable.size(), 200u);
    setAtomicWriteHook([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });

    w.gameState = GameState::HerdMenu;
    w.guy.score = 777;
    h.menuPresses({Pad::Down, Pad::Down, Pad::B});  // SAVE THIS HERD
    const bool saved = h.runPasses(1);
    w.gameState = GameState::TopTenEntry;
    h.menuPresses({Pad::A});
    const bool entered = h.runPasses(1);
    setAtomicWriteHook({});

    ASSERT_TRUE(saved && entered) << h.errors();
    // The start-up may have said that no pad was found; after it, exactly the two failures.
    const std::string& said = h.errors();
    ASSERT_NE(said.find("Cannot"), std::string::npos) << said;
    EXPECT_EQ(
        said.substr(said.find("Cannot")),
        "Cannot save the herd: savegame: cannot write: No space left on device, not even over "
        "the old bytes\n"
        "Cannot keep the top ten: topten: cannot write: No space left on device, not even over "
        "the old bytes\n");
    EXPECT_EQ(contents(SaveGamePath), oldSave);
    EXPECT_EQ(contents(TopTenFilePath), oldTable);
    EXPECT_EQ(h.game().scores.topTen[1].score, 778u) << "the table in memory has the entry";
    EXPECT_EQ(w.gameState, GameState::MainMenu);
}

}  // namespace
