// Saved games written by anything: every loaded value is brought into range, and the rules
// then play on with them without reading outside a table.
#include "rules/loaded_game_bounds.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "live_game.h"
#include "rules/savegame.h"

namespace {

using fixture::LastX;
using fixture::SpriteTotal;

bool within(int v, int lo, int hi) {
    return lo <= v && v <= hi;
}

bool frameFits(const World& w, const Mover& m) {
    return within(m.frame, 0, std::max<int>(w.sprites.at(m.sprite).frameCount - 1, 0));
}

// Every value that picks a table entry or a picture, or that the rules count on, in range.
testing::AssertionResult inBounds(const World& w) {
    const Guy& g = w.guy;
    const bool battle = g.level == 6;
    auto fail = [](const std::string& what) { return testing::AssertionFailure() << what; };
    if (!within(g.level, 1, 6)) return fail("level " + std::to_string(g.level));
    if (!(battle ? within(g.x, 16, 304) : within(g.x, 0, LastX)))
        return fail("guy x " + std::to_string(g.x));
    if (!within(g.y, 0, 239)) return fail("guy y " + std::to_string(g.y));
    if (!within(g.z, 1, 8)) return fail("guy z " + std::to_string(g.z));
    if (!within(g.sprite, 0, SpriteTotal)) return fail("guy sprite " + std::to_string(g.sprite));
    if (g.status != 0 && g.status != 1 && g.status != 5) return fail("guy status");
    if (!(battle ? w.vport.x == 0 : within(w.vport.x, 0, LastX))) return fail("view x");
    if (w.vport.w != 320 || w.vport.h != 240) return fail("view size");

    const Boss& b = w.boss;
    if (!within(b.z, b.state == 0 ? 0 : 1, 7)) return fail("boss z " + std::to_string(b.z));
    if (!within(b.sprite, 0, SpriteTotal)) return fail("boss sprite " + std::to_string(b.sprite));
    if (b.state != 0 && b.state != 2 && b.state != 4 && b.state != 9 && b.state != 10)
        return fail("boss state " + std::to_string(b.state));
    if (!within(w.bossHealth, 0, 160) || w.bossHealth % 5 != 0) return fail("boss health");

    for (const Saucer& s : w.activeSaucers()) {
        if (s.state != 0 && s.state != 2 && s.state != 4 && s.state != 7 && s.state != 9)
            return fail("saucer state " + std::to_string(s.state));
        if (!within(s.x, 0, LastX)) return fail("saucer x " + std::to_string(s.x));
        if (!within(s.y, 0, 239)) return fail("saucer y " + std::to_string(s.y));
        if (!within(s.z, 1, 8)) return fail("saucer z " + std::to_string(s.z));
        if (!within(s.sprite, 0, SpriteTotal) || !frameFits(w, s)) return fail("saucer picture");
    }
    for (const Cow& c : w.cows()) {
        if (!within(c.state, 1, 4)) return fail("cow state " + std::to_string(c.state));
        if (!within(c.x, 0, LastX) || !within(c.y, 0, 239)) return fail("cow place");
        if (!within(c.z, 1, 8)) return fail("cow z " + std::to_string(c.z));
        if (!within(c.sprite, 0, SpriteTotal) || !frameFits(w, c)) return fail("cow picture");
    }
    return testing::AssertionSuccess();
}

struct HostileFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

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
    for (int16_t level = 1; level <= 6; ++level) {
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
        w.gameState = w.guy.level == 6 ? GameState::BossFight : GameState::Play;
        if (w.guy.level == 6) {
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

TEST(KeepLoadedGameInBounds, OnAWaveLevel) {
    TestWorld t;
    playGameToLevel(t, 4, 3);
    World& w = t.w;
    Guy& g = w.guy;
    g.status = GuyStatus::Stunned;  // only the mother ship stuns
    g.statusTimer = 30000;
    g.dir = 0;
    g.steer = -1;
    g.x = -30;
    g.y = 500;
    g.z = 0;
    g.sprite = 999;
    w.vport = Vport{.x = 9000, .y = 7, .w = 0, .h = 1};
    w.soundFlags = SoundFlags{.audioOn = 5, .noiseOn = -1, .musicOn = 0, .unused = 9};
    w.saucers[0].state = 5;                  // no saucer state
    w.saucers[1].state = SaucerState::Idle;  // within the wave of 6
    w.saucers[7].state = SaucerState::Idle;  // beyond it
    w.saucers[2].state = SaucerState::Hit;   // falls for 8 frames at most
    w.saucers[2].timer = 50;
    w.saucers[3].timer = -3;  // a hunting saucer's course must run out
    w.herd[0] = Cow{.x = 4000,
                    .y = -8,
                    .z = 9,
                    .sprite = -3,
                    .state = 0,
                    .dir = 0,
                    .frame = 5,
                    .speed = 9,
                    .timer = -1};
    w.herd[1].state = CowState::Taken;
    w.herd[1].timer = -2;  // never read again

    keepLoadedGameInBounds(w);
    EXPECT_EQ(g.status, GuyStatus::Free);
    EXPECT_EQ(g.statusTimer, 18);
    EXPECT_EQ(g.dir, Dir::Right);
    EXPECT_EQ(g.steer, 15);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 239);
    EXPECT_EQ(g.z, 1);
    EXPECT_EQ(g.sprite, SpriteTotal);
    EXPECT_EQ(w.vport.x, LastX);
    EXPECT_EQ(w.vport.y, 0);
    EXPECT_EQ(w.vport.w, 320);
    EXPECT_EQ(w.vport.h, 240);
    EXPECT_EQ(w.soundFlags.audioOn, 1);
    EXPECT_EQ(w.soundFlags.noiseOn, 1);
    EXPECT_EQ(w.soundFlags.musicOn, 0);
    EXPECT_EQ(w.saucers[0].state, SaucerState::Hunting);
    EXPECT_EQ(w.saucers[1].state, SaucerState::Hunting);
    EXPECT_EQ(w.saucers[7].state, SaucerState::Idle);
    EXPECT_EQ(w.saucers[2].timer, 8);
    EXPECT_EQ(w.saucers[3].timer, 0);
    const Cow& c = w.herd[0];
    EXPECT_EQ(c.state, CowState::Grazing);
    EXPECT_EQ(c.x, LastX);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.z, 8);
    EXPECT_EQ(c.sprite, 0);
    EXPECT_EQ(c.dir, Dir::Stand);
    EXPECT_EQ(c.frame, 0);
    EXPECT_EQ(c.speed, 1);
    EXPECT_EQ(c.timer, 0);
    EXPECT_EQ(w.herd[1].timer, -2);
}

TEST(KeepLoadedGameInBounds, OnTheMotherShipLevel) {
    struct Case {
        const char* name;
        Boss stored;
        int16_t health;
        Boss expected;
        int16_t expectedHealth;
    };
    const Case cases[] = {
        {"never arrived: it flies", Boss{.x = 320, .state = 0}, 160,
         Boss{.x = 319, .z = 1, .sprite = 160, .state = BossState::Flying}, 160},
        {"depth and picture agree", Boss{.x = 100, .y = 90, .z = 12, .sprite = 3, .state = 2}, 163,
         Boss{.x = 100, .y = 90, .z = 7, .sprite = 166, .state = 2}, 160},
        {"the wreck keeps its picture", Boss{.x = -1000, .z = 2, .sprite = 178, .state = 10}, 7,
         Boss{.x = -320, .z = 2, .sprite = 178, .state = 10}, 5},
        {"no wreck picture when flying", Boss{.x = 200, .z = 3, .sprite = 178, .state = 9}, -40,
         Boss{.x = 200, .z = 3, .sprite = 162, .state = 9}, 0},
        {"no state, no course",
         Boss{.x = 50, .y = 900, .z = 5, .state = 3, .dir = 7, .speed = 40, .timer = -1}, 160,
         Boss{.x = 50, .y = 224, .z = 5, .sprite = 164, .state = 4, .dir = 8, .speed = 15}, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        playGameToLevel(t, 4, 6);
        World& w = t.w;
        w.guy.level = 77;
        w.guy.status = GuyStatus::Stunned;
        w.guy.x = 400;
        w.vport.x = 1000;
        w.boss = c.stored;
        w.bossHealth = c.health;

        keepLoadedGameInBounds(w);
        EXPECT_EQ(w.guy.level, 6);
        EXPECT_EQ(w.guy.status, GuyStatus::Stunned);
        EXPECT_EQ(w.guy.x, 304);
        EXPECT_EQ(w.vport.x, 0);
        const Boss& b = w.boss;
        const Boss& e = c.expected;
        EXPECT_EQ(b.x, e.x);
        EXPECT_EQ(b.y, e.y);
        EXPECT_EQ(b.z, e.z);
        EXPECT_EQ(b.sprite, e.sprite);
        EXPECT_EQ(b.state, e.state);
        EXPECT_EQ(b.dir, e.dir);
        EXPECT_EQ(b.speed, e.speed);
        EXPECT_EQ(b.timer, e.timer);
        EXPECT_EQ(w.bossHealth, c.expectedHealth);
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
