// Saved games written by anything, loaded into the running game and played and drawn with the
// game's own pictures, on the saucer waves and in the mother-ship battle.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "rules/savegame.h"
#include "support/harness.h"

namespace {

std::vector<uint8_t> hostileSave(unsigned seed, uint8_t fill, int16_t level) {
    std::vector<uint8_t> bytes(550, fill);
    if (seed != 0) {
        std::mt19937 gen(seed);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(gen());
    }
    bytes[4] = static_cast<uint8_t>(level);
    bytes[5] = 0;
    return bytes;
}

TEST(LoadedGame, HostileSavesPlayOnForFiveHundredFrames) {
    struct Case {
        unsigned seed;  // 0: every byte is the fill
        uint8_t fill;
        int16_t level;
    };
    for (const Case c : {Case{1, 0, 1}, Case{2, 0, 3}, Case{3, 0, 5}, Case{0, 0xFF, 2},
                         Case{0, 0x80, 4}, Case{0, 0x7F, 5}, Case{4, 0, 6}, Case{5, 0, 6},
                         Case{0, 0xFF, 6}, Case{0, 0x80, 6}, Case{0, 0x7F, 6}}) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << c.seed << " fill " << int{c.fill} << " level " << c.level);
        Harness h;
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        const std::vector<uint8_t> bytes = hostileSave(c.seed, c.fill, c.level);
        std::ofstream(SaveGamePath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), 550);
        loadGame(h.world());
        EXPECT_EQ(h.world().guy.level, c.level);

        // Kept in Play whatever the frames decide, so that every frame is a wave frame.
        int frames = 0;
        const bool ran = h.runUntil([&] { return frames == 500; }, 60000,
                                    [&] {
                                        h.world().gameState = GameState::Play;
                                        ++frames;
                                    });
        EXPECT_TRUE(ran) << h.errors();
    }
}

}  // namespace
