// The saved herd: its byte layout, round trips through the file, short and missing files.
#include "rules/savegame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "files/atomic_file.h"
#include "live_game.h"
#include "scratch_dir.h"

namespace {

void put16(std::vector<uint8_t>& bytes, size_t at, int value) {
    bytes.at(at) = static_cast<uint8_t>(value & 0xFF);
    bytes.at(at + 1) = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (size_t b = 0; b < 4; ++b)
        bytes.at(at + b) = static_cast<uint8_t>(value >> (8 * b));
}

// A record whose ten fields count up from `base`, so every field has its own value.
Mover numberedMover(int base) {
    auto v = [&](int k) { return static_cast<int16_t>(base + k); };
    return Mover{.x = v(0),
                 .y = v(1),
                 .z = v(2),
                 .sprite = v(3),
                 .state = v(4),
                 .dir = v(5),
                 .frame = v(6),
                 .reserved = v(7),
                 .speed = v(8),
                 .timer = v(9)};
}

// The fields of a record at `at` as numberedMover lays them out: x at 0, y at 2, z at 4,
// sprite at 6, state at 8, dir at 10, frame at 12, reserved at 14, speed at 16, timer at 18.
void putNumberedMover(std::vector<uint8_t>& bytes, size_t at, int base) {
    for (int k = 0; k < 10; ++k)
        put16(bytes, at + 2 * static_cast<size_t>(k), base + k);
}

TEST(EncodeSaveGame, LaysTheRecordsOutFieldByFieldLittleEndian) {
    TestWorld t;
    World& w = t.w;
    w.clock = 0x11223344;
    w.guy = Guy{.level = 3,
                .status = 1,
                .statusTimer = 17,
                .fill = 0x0A0B,
                .score = 0xDEADBEEF,
                .reserved1 = 0x0102,
                .reserved2 = -2,
                .dir = 4,
                .steer = 9,
                .x = 3100,
                .y = 200,
                .z = 7,
                .sprite = 27};
    w.soundFlags = SoundFlags{.audioOn = 1, .noiseOn = 0, .musicOn = 1, .unused = 0x7777};
    w.vport = Vport{.x = 1234, .y = -1, .w = 0xFFFE, .h = 240};
    w.boss = Boss{.x = 250,
                  .y = 100,
                  .z = 4,
                  .sprite = 163,
                  .state = 9,
                  .dir = 2,
                  .reserved1 = 0x1111,
                  .reserved2 = 0x2222,
                  .speed = 12,
                  .timer = 33};
    w.bossHealth = 85;
    for (int j = 0; j < SaucerSlots; ++j)
        w.saucers[static_cast<size_t>(j)] = numberedMover(0x100 * (j + 1));
    w.herdSize = NewHerdSize;
    w.herd.reset(new Cow[NewHerdSize + 1]());
    for (int i = 0; i < NewHerdSize; ++i)
        w.herd[static_cast<size_t>(i)] = numberedMover(-0x100 * (i + 1));

    std::vector<uint8_t> expected(550, 0);
    put32(expected, 0, 0x11223344);   // Clock
    put16(expected, 4, 3);            // Guy: level
    put16(expected, 6, 1);            // status
    put16(expected, 8, 17);           // statusTimer
    put16(expected, 10, 0x0A0B);      // fill
    put32(expected, 12, 0xDEADBEEF);  // score
    put16(expected, 16, 0x0102);      // reserved
    put16(expected, 18, -2);          // reserved
    put16(expected, 20, 4);           // dir
    put16(expected, 22, 9);           // steer
    put16(expected, 24, 3100);        // x
    put16(expected, 26, 200);         // y
    put16(expected, 28, 7);           // z
    put16(expected, 30, 27);          // sprite
    put16(expected, 32, 1);           // audioOn
    put16(expected, 34, 0);           // noiseOn
    put16(expected, 36, 1);           // musicOn
    put16(expected, 38, 0x7777);      // unused flag word
    put16(expected, 40, 1234);        // Vport: x
    put16(expected, 42, -1);          // y
    put16(expected, 44, 0xFFFE);      // w
    put16(expected, 46, 240);         // h
    put16(expected, 48, 250);         // Boss: x
    put16(expected, 50, 100);         // y
    put16(expected, 52, 4);           // z
    put16(expected, 54, 163);         // sprite
    put16(expected, 56, 9);           // state
    put16(expected, 58, 2);           // dir
    put16(expected, 60, 0x1111);      // reserved
    put16(expected, 62, 0x2222);      // reserved
    put16(expected, 64, 12);          // speed
    put16(expected, 66, 33);          // timer
    put16(expected, 68, 85);          // Boss health
    for (int j = 0; j < SaucerSlots; ++j)
        putNumberedMover(expected, 70 + 20 * static_cast<size_t>(j), 0x100 * (j + 1));
    for (int i = 0; i < NewHerdSize; ++i)
        putNumberedMover(expected, 290 + 20 * static_cast<size_t>(i), -0x100 * (i + 1));

    EXPECT_EQ(encodeSaveGame(w), expected);
    EXPECT_EQ(saveGameBytes(NewHerdSize), 550u);
}

TEST(SaveGame, AGameComesBackFromTheFileOnAWaveAndOnTheMotherShipLevel) {
    for (int16_t level : {3, 6}) {
        SCOPED_TRACE(level);
        ScratchDir dir;
        const UmaskScope mask(0);
        TestWorld saved;
        playGameToLevel(saved, 11, level);
        saved.w.soundFlags = SoundFlags{.audioOn = 1, .noiseOn = 0, .musicOn = 1, .unused = 0};
        ASSERT_EQ(saveGame(saved.w), std::nullopt);
        const std::vector<uint8_t> file = readBytes(SaveGamePath);
        EXPECT_EQ(file.size(), 550u);
        EXPECT_EQ(file, encodeSaveGame(saved.w));
        EXPECT_EQ(permissionsOf(SaveGamePath), 0660u);

        // Another game, on another level, takes the saved one's place; its forks fly on.
        TestWorld loaded;
        playGameToLevel(loaded, 99, 1);
        loaded.w.beamReach = 23;
        const auto forks = loaded.w.forks;
        loadGame(loaded.w);

        EXPECT_EQ(encodeSaveGame(loaded.w), file);
        EXPECT_EQ(loaded.w.guy.level, level);
        EXPECT_EQ(loaded.w.guy.score, saved.w.guy.score);
        EXPECT_EQ(loaded.w.clock, saved.w.clock);
        EXPECT_EQ(loaded.w.vport.x, saved.w.vport.x);
        EXPECT_EQ(loaded.w.bossHealth, saved.w.bossHealth);
        EXPECT_EQ(loaded.w.beamReach, 88);
        EXPECT_EQ(loaded.w.forks[0].x, forks[0].x);
        EXPECT_EQ(loaded.w.forks[0].reach, forks[0].reach);
    }
}

// The blocks go over the start of the file: what a longer file holds past the last cow stays.
TEST(SaveGame, KeepsWhatALongerOldFileHoldsPastTheWorld) {
    ScratchDir dir;
    writeBytes(SaveGamePath, std::vector<uint8_t>(700, 0xEE));
    TestWorld t;
    playGameToLevel(t, 3, 2);
    ASSERT_EQ(saveGame(t.w), std::nullopt);
    std::vector<uint8_t> expected = encodeSaveGame(t.w);
    ASSERT_EQ(expected.size(), 550u);
    expected.resize(700, 0xEE);
    EXPECT_EQ(readBytes(SaveGamePath), expected);
    EXPECT_EQ(dir.names(), std::vector<std::string>{SaveGamePath});
}

TEST(SaveGame, AFailedWriteIsReportedAndLeavesTheOldFile) {
    ScratchDir dir;
    const std::vector<uint8_t> old(550, 0x42);
    writeBytes(SaveGamePath, old);
    TestWorld t;
    playGameToLevel(t, 3, 2);
    setAtomicWriteHook([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    const auto error = saveGame(t.w);
    setAtomicWriteHook(nullptr);
    EXPECT_EQ(error,
              "savegame: cannot write: No space left on device, not even over the old bytes");
    EXPECT_EQ(readBytes(SaveGamePath), old);
}

TEST(DecodeSaveGame, AShortFileLoadsAsFarAsItGoesAndTheRestKeepsItsValue) {
    TestWorld from;
    playGameToLevel(from, 5, 3);
    std::vector<uint8_t> file = encodeSaveGame(from.w);
    file.resize(600, 0x99);  // bytes past the last cow are never read

    TestWorld into;
    playGameToLevel(into, 6, 3);
    const std::vector<uint8_t> before = encodeSaveGame(into.w);
    ASSERT_NE(file.size(), before.size());

    for (size_t length = 0; length <= file.size(); ++length) {
        SCOPED_TRACE(length);
        decodeSaveGame(into.w, before);
        const size_t taken = decodeSaveGame(into.w, std::span(file).first(length));
        const size_t used = std::min<size_t>(length, 550);
        EXPECT_EQ(taken, used);
        // A field cut short takes its low bytes from the file, as the bytes come little-endian.
        std::vector<uint8_t> expected(file.begin(), file.begin() + static_cast<long>(used));
        expected.insert(expected.end(), before.begin() + static_cast<long>(used), before.end());
        ASSERT_EQ(encodeSaveGame(into.w), expected);
    }
    // The record after the herd is never a cow.
    const Cow& spare = into.w.herd[NewHerdSize];
    EXPECT_EQ(encodeSaveGame(into.w).size(), 550u);
    EXPECT_EQ(spare.x | spare.y | spare.state | spare.sprite | spare.timer, 0);
}

TEST(LoadGame, AFourByteFileChangesTheClockOnly) {
    ScratchDir dir;
    writeBytes(SaveGamePath, {0x44, 0x33, 0x22, 0x11});
    TestWorld t;
    playGameToLevel(t, 8, 2);
    t.w.beamReach = 40;
    const std::vector<uint8_t> before = encodeSaveGame(t.w);

    loadGame(t.w);
    EXPECT_EQ(t.w.clock, 0x11223344u);
    const std::vector<uint8_t> after = encodeSaveGame(t.w);
    EXPECT_TRUE(std::equal(after.begin() + 4, after.end(), before.begin() + 4));
    EXPECT_EQ(t.w.beamReach, 88);
}

// Without a file to read, a load changes nothing but BeamReach. A missing file is created empty
// (0660 less the umask); a directory in its place is left as it is, and a link whose target
// is missing makes no file anywhere.
TEST(LoadGame, WithNothingToReadOnlyBeamReachChanges) {
    enum class Lay { NoFile, Directory, DanglingLink };
    const struct {
        const char* what;
        Lay lay;
    } cases[] = {{"no file", Lay::NoFile},
                 {"a directory in its place", Lay::Directory},
                 {"a link whose target is missing", Lay::DanglingLink}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const UmaskScope mask(0022);
        if (c.lay == Lay::Directory) {
            ASSERT_EQ(mkdir(SaveGamePath, 0700), 0);
        }
        if (c.lay == Lay::DanglingLink) {
            ASSERT_EQ(mkdir("elsewhere", 0700), 0);
            ASSERT_EQ(symlink("elsewhere/saved", SaveGamePath), 0);
        }
        TestWorld t;
        playGameToLevel(t, 8, 4);
        t.w.beamReach = 40;
        const std::vector<uint8_t> before = encodeSaveGame(t.w);

        loadGame(t.w);
        EXPECT_EQ(encodeSaveGame(t.w), before);
        EXPECT_EQ(t.w.beamReach, 88);
        if (c.lay == Lay::NoFile) {
            EXPECT_TRUE(readBytes(SaveGamePath).empty());
            EXPECT_EQ(permissionsOf(SaveGamePath), 0640u);
        }
        if (c.lay == Lay::DanglingLink) {
            EXPECT_FALSE(std::filesystem::exists("elsewhere/saved")) << "made through the link";
            EXPECT_TRUE(std::filesystem::is_symlink(SaveGamePath));
        }
    }
}

}  // namespace
