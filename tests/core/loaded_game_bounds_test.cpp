// Saved games loaded back: what the game wrote comes back as it was, and a file written by
// anything else plays on with every picture and table lookup in range.
#include "rules/loaded_game_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "live_game.h"
#include "rules/savegame.h"

namespace {

using fixture::SpriteTotal;

bool within(int v, int lo, int hi) {
    return lo <= v && v <= hi;
}

// Every loaded value that picks a picture or a table entry, in range.
testing::AssertionResult inBounds(const World& w) {
    auto fail = [](const std::string& what, int v) {
        return testing::AssertionFailure() << what << " " << v;
    };
    const Guy& g = w.guy;
    if (!within(g.z, 0, 8)) return fail("guy z", g.z);
    if (!within(g.sprite, 0, SpriteTotal)) return fail("guy sprite", g.sprite);
    if (!within(w.boss.z, 0, 7)) return fail("boss z", w.boss.z);
    if (!within(w.boss.sprite, 0, SpriteTotal)) return fail("boss sprite", w.boss.sprite);
    auto moverInBounds = [&](const Mover& m, const char* what) -> testing::AssertionResult {
        if (!within(m.z, 1, 8)) return fail(std::string(what) + " z", m.z);
        if (!within(m.sprite, 0, SpriteTotal)) return fail(std::string(what) + " sprite", m.sprite);
        // Every sprite of the fixture catalogue has one frame.
        if (m.frame != 0) return fail(std::string(what) + " frame", m.frame);
        return testing::AssertionSuccess();
    };
    for (const Saucer& s : w.activeSaucers()) {
        if (testing::AssertionResult ok = moverInBounds(s, "saucer"); !ok) return ok;
    }
    for (const Cow& c : w.cows()) {
        if (testing::AssertionResult ok = moverInBounds(c, "cow"); !ok) return ok;
    }
    return testing::AssertionSuccess();
}

std::vector<uint8_t> randomBytes(unsigned seed, size_t length) {
    std::mt19937 gen(seed);
    std::vector<uint8_t> bytes(length);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(gen());
    return bytes;
}

std::vector<uint8_t> repeatedWord(uint16_t word) {
    std::vector<uint8_t> bytes(550);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        bytes[i] = static_cast<uint8_t>(word & 0xFF);
        bytes[i + 1] = static_cast<uint8_t>(word >> 8);
    }
    return bytes;
}

struct HostileFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<HostileFile> hostileFiles() {
    std::vector<HostileFile> files;
    for (size_t length : {5u, 13u, 33u, 47u, 69u, 71u, 170u, 290u, 311u, 549u, 550u, 720u}) {
        for (unsigned seed : {1u, 2u})
            files.push_back({"random " + std::to_string(length) + "/" + std::to_string(seed),
                             randomBytes(seed * 1000 + static_cast<unsigned>(length), length)});
    }
    files.push_back({"all zero", std::vector<uint8_t>(550, 0x00)});
    files.push_back({"all 0xFF", std::vector<uint8_t>(550, 0xFF)});
    files.push_back({"huge", repeatedWord(0x7FFF)});
    files.push_back({"most negative", repeatedWord(0x8000)});
    files.push_back({"minus one", repeatedWord(0xFFFF)});
    files.push_back({"ones", repeatedWord(0x0001)});
    // The same damage on each level, the level word being the one value kept sane.
    for (int16_t level = 0; level <= 6; ++level) {
        for (const HostileFile& base :
             std::vector<HostileFile>{{"random", randomBytes(77, 550)},
                                      {"huge", repeatedWord(0x7FFF)},
                                      {"most negative", repeatedWord(0x8000)}}) {
            HostileFile f{base.name + " on level " + std::to_string(level), base.bytes};
            f.bytes[4] = static_cast<uint8_t>(level);
            f.bytes[5] = 0;
            files.push_back(f);
        }
    }
    return files;
}

// Plays on from a loaded game the way the frame loop would: the waves (and the mother-ship
// level when a wave ends into it) as far as their rules exist here.
testing::AssertionResult playsOnInBounds(World& w, int frames) {
    for (int f = 0; f < frames; ++f) {
        w.gameState = w.guy.level > 5 ? GameState::BossFight : GameState::Play;
        if (w.guy.level > 5) {
            playBattleFrames(w, 1);
        } else {
            playWaveFrames(w, 1);
        }
        testing::AssertionResult ok = inBounds(w);
        if (!ok) return ok << " after frame " << f;
    }
    return testing::AssertionSuccess();
}

TEST(KeepLoadedGameInBounds, HostileFilesPlayOnWithEveryIndexInRange) {
    for (const HostileFile& file : hostileFiles()) {
        SCOPED_TRACE(file.name);
        TestWorld t;
        playGameToLevel(t, 21, 2);
        restoreSaveGame(t.w, file.bytes);
        ASSERT_TRUE(inBounds(t.w));
        EXPECT_EQ(t.w.beamReach, 88);
        ASSERT_TRUE(playsOnInBounds(t.w, 400));
    }
}

// The file of a world that has just been saved, loaded into another game and saved again: the
// same bytes but for the point that loading scores.
std::vector<uint8_t> loadedAndSavedAgain(const std::vector<uint8_t>& saved) {
    TestWorld other;
    playGameToLevel(other, 5, 4);
    restoreSaveGame(other.w, saved);
    ++other.w.guy.score;
    return encodeSaveGame(other.w);
}

std::vector<uint8_t> withScoreUpByOne(std::vector<uint8_t> bytes) {
    uint32_t score = 0;
    for (size_t b = 0; b < 4; ++b)
        score |= static_cast<uint32_t>(bytes.at(12 + b)) << (8 * b);
    ++score;
    for (size_t b = 0; b < 4; ++b)
        bytes[12 + b] = static_cast<uint8_t>(score >> (8 * b));
    return bytes;
}

TEST(LoadGame, EveryValueTheGameWritesComesBackAsItWas) {
    struct Case {
        const char* name;
        std::function<void(TestWorld&)> make;
    };
    const Case cases[] = {
        // Saved from the herd menu before any game: the world's start values, level 0.
        {"a herd saved before any game",
         [](TestWorld& t) {
             t.w = World{};
             t.w.range = makeTestRange();
             t.w.sprites = makeTestCatalogue();
             startUpSetup(t.w);
             ASSERT_TRUE(makeHerd(t.w, NewHerdSize));
         }},
        // A saucer turns down only once it is at row 15 or above, so a new course can take it
        // higher, up to row 0.
        {"a saucer that climbed to row 0",
         [](TestWorld& t) {
             playGameToLevel(t, 3, 2);
             t.saucer(1).y = 0;
             t.saucer(1).dir = Dir::Down;
         }},
        // Paused in the battle's frame that ran out the carry, the timer has passed 0.
        {"the Guy carried off past his timer",
         [](TestWorld& t) {
             playGameToLevel(t, 9, 6);
             t.w.guy.status = GuyStatus::CarriedOff;
             t.w.guy.statusTimer = -1;
             t.w.boss.state = BossState::CarryingGuy;
         }},
        {"a game on the third wave", [](TestWorld& t) { playGameToLevel(t, 4, 3); }},
        {"the mother-ship battle", [](TestWorld& t) { playGameToLevel(t, 8, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        c.make(t);
        const std::vector<uint8_t> saved = encodeSaveGame(t.w);
        EXPECT_EQ(loadedAndSavedAgain(saved), withScoreUpByOne(saved));
    }
}

TEST(LoadGame, AHerdSavedBeforeAnyGameEndsItsEmptyWaveAtOnce) {
    TestWorld before;
    before.w = World{};
    before.w.range = makeTestRange();
    before.w.sprites = makeTestCatalogue();
    startUpSetup(before.w);
    ASSERT_TRUE(makeHerd(before.w, NewHerdSize));

    TestWorld t;
    playGameToLevel(t, 2, 3);
    restoreSaveGame(t.w, encodeSaveGame(before.w));
    ASSERT_EQ(t.w.guy.level, 0);
    // CONTINUE plays the wave of level 0, which has no saucer: it ends in the first frame
    // ("UP TO LEVEL 1") and the first wave's two saucers take the place of the ten.
    t.w.gameState = GameState::Play;
    playWaveFrames(t.w, 1);
    EXPECT_EQ(t.w.guy.level, 1);
    int hunting = 0;
    for (const Saucer& s : t.w.activeSaucers())
        hunting += s.state == SaucerState::Hunting ? 1 : 0;
    EXPECT_EQ(hunting, 2);
}

TEST(LoadGame, AShortFileLeavesWhatItNeverReachedAsItWas) {
    struct Case {
        const char* name;
        size_t length;
        size_t firstUnread;  // from here on the world's bytes stay as they were
    };
    const Case cases[] = {
        {"the clock and half the level", 5, 6},
        {"into the view", 43, 44},
        {"three cows and half the fourth's row", 290 + 3 * 20 + 3, 290 + 3 * 20 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        playGameToLevel(t, 6, 2);
        // Values the game never writes, where a complete file would have them brought into range.
        t.w.guy.z = 40;
        t.w.boss.sprite = -7;
        for (Saucer& s : t.w.activeSaucers())
            s.z = 99;
        for (Cow& cow : t.w.cows())
            cow.sprite = 30000;
        const std::vector<uint8_t> before = encodeSaveGame(t.w);
        const std::vector<uint8_t> file = randomBytes(9, c.length);

        restoreSaveGame(t.w, file);
        const std::vector<uint8_t> after = encodeSaveGame(t.w);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(std::equal(after.begin() + static_cast<long>(c.firstUnread), after.end(),
                               before.begin() + static_cast<long>(c.firstUnread)));
        EXPECT_EQ(t.w.beamReach, 88);
    }
}

TEST(KeepLoadedGameInBounds, AFieldIsBoundedOnlyOnceTheFileReachesIt) {
    struct Case {
        const char* name;
        size_t at;  // where the field starts in the file
        std::function<int16_t&(World&)> field;
    };
    const Case cases[] = {
        {"guy z", 28, [](World& w) -> int16_t& { return w.guy.z; }},
        {"guy sprite", 30, [](World& w) -> int16_t& { return w.guy.sprite; }},
        {"ship z", 52, [](World& w) -> int16_t& { return w.boss.z; }},
        {"ship sprite", 54, [](World& w) -> int16_t& { return w.boss.sprite; }},
        {"second saucer z", 94, [](World& w) -> int16_t& { return w.saucers[1].z; }},
        {"second saucer sprite", 96, [](World& w) -> int16_t& { return w.saucers[1].sprite; }},
        {"second saucer frame", 102, [](World& w) -> int16_t& { return w.saucers[1].frame; }},
        {"second cow z", 314, [](World& w) -> int16_t& { return w.herd[1].z; }},
        {"second cow sprite", 316, [](World& w) -> int16_t& { return w.herd[1].sprite; }},
        {"second cow frame", 322, [](World& w) -> int16_t& { return w.herd[1].frame; }},
    };
    constexpr int16_t kNeverWritten = 30000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t length : {c.at, c.at + 1}) {
            TestWorld t;
            playGameToLevel(t, 14, 2);
            c.field(t.w) = kNeverWritten;
            const std::vector<uint8_t> file = encodeSaveGame(t.w);
            restoreSaveGame(t.w, std::span<const uint8_t>(file).first(length));
            if (length == c.at) {
                EXPECT_EQ(c.field(t.w), kNeverWritten) << "not reached";
            } else {
                EXPECT_NE(c.field(t.w), kNeverWritten) << "reached by its low byte";
            }
        }
    }
}

TEST(KeepLoadedGameInBounds, OnlyPictureChoicesTheGameNeverMakesAreChanged) {
    // Fields read from a full file; values out of every range the game keeps them in.
    struct Case {
        const char* name;
        std::function<void(World&)> damage;
        std::function<bool(const World&)> holds;
    };
    const Case cases[] = {
        {"guy depth lane", [](World& w) { w.guy.z = 9; },
         [](const World& w) { return w.guy.z == 8; }},
        {"guy lane before the first step", [](World& w) { w.guy.z = 0; },
         [](const World& w) { return w.guy.z == 0; }},
        {"guy picture", [](World& w) { w.guy.sprite = -1; },
         [](const World& w) { return w.guy.sprite == 0; }},
        {"ship depth step", [](World& w) { w.boss.z = 8; },
         [](const World& w) { return w.boss.z == 7; }},
        {"ship picture", [](World& w) { w.boss.sprite = 999; },
         [](const World& w) { return w.boss.sprite == SpriteTotal; }},
        {"saucer lane", [](World& w) { w.saucers[2].z = 0; },
         [](const World& w) { return w.saucers[2].z == 1; }},
        {"cow frame", [](World& w) { w.herd[3].frame = 7; },
         [](const World& w) { return w.herd[3].frame == 0; }},
        {"negative saucer frame", [](World& w) { w.saucers[0].frame = -2; },
         [](const World& w) { return w.saucers[0].frame == 0; }},
        {"the eleventh slot is never read", [](World& w) { w.saucers[10].z = -5; },
         [](const World& w) { return w.saucers[10].z == -5; }},
        // The rest are no lookups: loaded as they are, however strange.
        {"level, status and timers",
         [](World& w) {
             w.guy.level = 300;
             w.guy.status = 7;
             w.guy.statusTimer = 30000;
             w.boss.timer = -9;
             w.herd[0].timer = -1000;
         },
         [](const World& w) {
             return w.guy.level == 300 && w.guy.status == 7 && w.guy.statusTimer == 30000 &&
                    w.boss.timer == -9 && w.herd[0].timer == -1000;
         }},
        {"places off the range and the screen",
         [](World& w) {
             w.guy.x = -40;
             w.saucers[1].y = -300;
             w.herd[2].x = 32000;
             w.vport.x = 9000;
             w.boss.y = 1000;
         },
         [](const World& w) {
             return w.guy.x == -40 && w.saucers[1].y == -300 && w.herd[2].x == 32000 &&
                    w.vport.x == 9000 && w.boss.y == 1000;
         }},
        {"states, flags and health",
         [](World& w) {
             w.saucers[0].state = 5;
             w.herd[1].state = 0;
             w.boss.state = 3;
             w.soundFlags.musicOn = 7;
             w.bossHealth = 163;
         },
         [](const World& w) {
             return w.saucers[0].state == 5 && w.herd[1].state == 0 && w.boss.state == 3 &&
                    w.soundFlags.musicOn == 7 && w.bossHealth == 163;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        playGameToLevel(t, 12, 3);
        TestWorld source;
        playGameToLevel(source, 12, 3);
        c.damage(source.w);
        restoreSaveGame(t.w, encodeSaveGame(source.w));
        EXPECT_TRUE(c.holds(t.w));
    }
}

TEST(RestoreSaveGame, LoadsOnlyTheCowsTheHerdHas) {
    TestWorld t;
    t.giveHerd({standingCow(10, 150), standingCow(20, 160), standingCow(30, 170)});
    const std::vector<uint8_t> file = randomBytes(5, 550);
    restoreSaveGame(t.w, file);
    EXPECT_EQ(decodeSaveGame(t.w, file), 290u + 3 * 20u);
    const Cow& spare = t.w.herd[3];
    EXPECT_EQ(spare.x | spare.y | spare.z | spare.sprite | spare.state | spare.timer, 0);
}

}  // namespace
