// The two files the game writes, byte for byte: a saved herd and a top-ten table written through
// the real file paths must give exactly these bytes on every machine the game is built for (the
// ARM check runs this on 32-bit ARM), and must read back into the same values.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "files/topten_table.h"
#include "rules/savegame.h"
#include "scratch_dir.h"
#include "world_fixture.h"

namespace {

// Gives two lower-case digits a byte, high half first, with no spaces; it serves the failure
// messages.
std::string hexOf(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// Anything but hex digits is dropped, so the golden text may be laid out in spaced groups and
// lines. The cast matters because isxdigit is undefined for a negative char.
std::vector<uint8_t> bytesOf(const char* golden) {
    std::string digits;
    for (const char* p = golden; *p; ++p)
        if (std::isxdigit(static_cast<unsigned char>(*p))) digits += *p;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The first differing byte says which field moved.
void expectSameBytes(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& golden) {
    // The sizes must agree first, since the loop indexes both vectors up to the golden size.
    ASSERT_EQ(actual.size(), golden.size()) << hexOf(actual);
    for (size_t i = 0; i < golden.size(); ++i)
        ASSERT_EQ(actual[i], golden[i]) << "first difference at byte " << i << "\n"
                                        << hexOf(actual);
}

// A record whose fields run from `base` down, so that negative values and both bytes of every
// field show.
Mover pattern(int base) {
    // Each field is 0x0101 below the one before, so low and high byte both move: base 0x7100 gives
    // 0x7100, 0x6FFF, 0x6EFE, stored as 00 71, ff 6f, fe 6e. Swapped fields or a reversed byte
    // pair therefore change the bytes.
    auto v = [&](int k) { return static_cast<int16_t>(base - 0x0101 * k); };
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

// A saved herd: the clock, the Guy on level 6 with a score above 2^31, sound flags, view,
// mother ship, 11 saucer slots and 13 cows.
constexpr const char* kGoldenSaveGame = R"(
efcd ab89 0600 0200 fdff a55a 42ee ffc0 0000 0000
0400 0a00 730c b000 0500 0d00 0100 0000 0100 ffff
e00b f8ff 4001 f000 ff00 3c00 0300 a600 0200 0800
0000 0000 fcff 4d00 8700 0071 ff6f fe6e fd6d fc6c
fb6b fa6a f969 f868 f767 1071 0f70 0e6f 0d6e 0c6d
0b6c 0a6b 096a 0869 0768 2071 1f70 1e6f 1d6e 1c6d
1b6c 1a6b 196a 1869 1768 3071 2f70 2e6f 2d6e 2c6d
2b6c 2a6b 296a 2869 2768 4071 3f70 3e6f 3d6e 3c6d
3b6c 3a6b 396a 3869 3768 5071 4f70 4e6f 4d6e 4c6d
4b6c 4a6b 496a 4869 4768 6071 5f70 5e6f 5d6e 5c6d
5b6c 5a6b 596a 5869 5768 7071 6f70 6e6f 6d6e 6c6d
6b6c 6a6b 696a 6869 6768 8071 7f70 7e6f 7d6e 7c6d
7b6c 7a6b 796a 7869 7768 9071 8f70 8e6f 8d6e 8c6d
8b6c 8a6b 896a 8869 8768 a071 9f70 9e6f 9d6e 9c6d
9b6c 9a6b 996a 9869 9768 00e0 ffde fedd fddc fcdb
fbda fad9 f9d8 f8d7 f7d6 f0df efde eedd eddc ecdb
ebda ead9 e9d8 e8d7 e7d6 e0df dfde dedd dddc dcdb
dbda dad9 d9d8 d8d7 d7d6 d0df cfde cedd cddc ccdb
cbda cad9 c9d8 c8d7 c7d6 c0df bfde bedd bddc bcdb
bbda bad9 b9d8 b8d7 b7d6 b0df afde aedd addc acdb
abda aad9 a9d8 a8d7 a7d6 a0df 9fde 9edd 9ddc 9cdb
9bda 9ad9 99d8 98d7 97d6 90df 8fde 8edd 8ddc 8cdb
8bda 8ad9 89d8 88d7 87d6 80df 7fde 7edd 7ddc 7cdb
7bda 7ad9 79d8 78d7 77d6 70df 6fde 6edd 6ddc 6cdb
6bda 6ad9 69d8 68d7 67d6 60df 5fde 5edd 5ddc 5cdb
5bda 5ad9 59d8 58d7 57d6 50df 4fde 4edd 4ddc 4cdb
4bda 4ad9 49d8 48d7 47d6 40df 3fde 3edd 3ddc 3cdb
3bda 3ad9 39d8 38d7 37d6
)";

// The default table with "ARM CHECK" inserted above LONESTAR; the name bytes after the
// terminator keep what slot 9 held.
constexpr const char* kGoldenTopTen = R"(
4152 4d20 4348 4543 4b00 0000 0000 0000 87d6 1200
4c4f 4e45 5354 4152 0000 0000 0000 0000 a0bb 0d00
0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
)";

void fillWorld(World& w) {
    // Four different bytes show the order on file, lowest first: ef cd ab 89.
    w.clock = 0x89ABCDEF;
    // The score would turn negative if it were read back as a signed 32-bit number, and the
    // statusTimer of -3 must appear as fd ff.
    w.guy = Guy{.level = 6,
                .status = 2,
                .statusTimer = -3,
                .fill = 0x5AA5,
                .score = 0xC0FFEE42,
                .reserved1 = 0,
                .reserved2 = 0,
                .dir = 4,
                .steer = 10,
                .x = 3187,
                .y = 176,
                .z = 5,
                .sprite = 13};
    w.soundFlags = SoundFlags{.audioOn = 1, .noiseOn = 0, .musicOn = 1, .unused = -1};
    w.vport = Vport{.x = 3040, .y = -8, .w = 320, .h = 240};
    w.boss = Boss{.x = 255,
                  .y = 60,
                  .z = 3,
                  .sprite = 166,
                  .state = 2,
                  .dir = 8,
                  .reserved1 = 0,
                  .reserved2 = 0,
                  .speed = -4,
                  .timer = 77};
    w.bossHealth = 135;
    for (int j = 0; j < SaucerSlots; ++j)
        w.saucers[static_cast<size_t>(j)] = pattern(0x7100 + 0x10 * j);
    w.herdSize = NewHerdSize;
    // One record more than the herd size is allocated and zeroed; it is left unfilled and does not
    // reach the file.
    w.herd.reset(new Cow[NewHerdSize + 1]());
    // The bases are negative here: cow 0 starts at -0x2000, which is 0xE000 in 16 bits and 00 e0
    // on file.
    for (int i = 0; i < NewHerdSize; ++i)
        w.herd[static_cast<size_t>(i)] = pattern(-0x2000 - 0x10 * i);
}

TEST(GoldenFiles, ASavedHerdIsTheseBytes) {
    ScratchDir dir;
    TestWorld saved;
    fillWorld(saved.w);
    ASSERT_FALSE(saveGame(saved.w).has_value());
    const std::vector<uint8_t> golden = bytesOf(kGoldenSaveGame);
    // The clock takes 4 bytes, the Guy 28, the sound flags 8, the view 8, the mother ship 20 and
    // its hit points 2; then come 20 for each of 11 saucers and 13 cows: 70 + 220 + 260 = 550.
    ASSERT_EQ(golden.size(), 550u);
    expectSameBytes(readBytes(SaveGamePath), golden);

    TestWorld loaded;
    // The bytes hold no herd count, so the herd's size and storage are set up before the decode.
    loaded.w.herdSize = NewHerdSize;
    loaded.w.herd.reset(new Cow[NewHerdSize + 1]());
    // The decoder gets the golden bytes, not the file just written, so reading is checked on its
    // own. A result equal to the size means that the input was used up.
    EXPECT_EQ(decodeSaveGame(loaded.w, golden), golden.size());
    EXPECT_EQ(loaded.w.clock, 0x89ABCDEFu);
    EXPECT_EQ(loaded.w.guy.score, 0xC0FFEE42u);
    EXPECT_EQ(loaded.w.guy.statusTimer, -3);
    EXPECT_EQ(loaded.w.vport.y, -8);
    EXPECT_EQ(loaded.w.bossHealth, 135);
    // This is the last field of the last cow: -8192 - 192 - 2313 = -10697, the closing 37 d6.
    EXPECT_EQ(loaded.w.herd[12].timer, static_cast<int16_t>(-0x2000 - 0xC0 - 9 * 0x0101));
    // Encoding again also compares the fields that the checks above do not name.
    expectSameBytes(encodeSaveGame(loaded.w), golden);
}

TEST(GoldenFiles, ATopTenTableIsTheseBytes) {
    ScratchDir dir;
    TopTen table;
    ASSERT_TRUE(loadTopTen(table).empty());  // no file: the defaults, written
    ScoreEntry candidate;
    const std::string name = "ARM CHECK";
    // Copies the 9 characters without a terminator; the bytes after them keep what the candidate
    // had.
    std::copy(name.begin(), name.end(), candidate.name.begin());
    ASSERT_TRUE(insertTopTen(table, candidate, 1234567).lines.empty());
    const std::vector<uint8_t> golden = bytesOf(kGoldenTopTen);
    // Ten entries of 16 name bytes and a 4-byte score, lowest byte first: 1234567 is 0x12D687,
    // stored as 87 d6 12 00.
    ASSERT_EQ(golden.size(), 200u);
    // No save is called here: the insert itself must have written the file.
    expectSameBytes(readBytes(TopTenFilePath), golden);

    TopTen back;
    ASSERT_TRUE(loadTopTen(back).empty());
    EXPECT_EQ(nameOf(back[0]), "ARM CHECK");
    EXPECT_EQ(back[0].score, 1234567u);
    EXPECT_EQ(nameOf(back[1]), "LONESTAR");
    EXPECT_EQ(back[1].score, 900000u);
    EXPECT_EQ(back[2].score, 0u);
}

}  // namespace
