// The top-ten table: its file, its order, who qualifies and where a new score goes.
#include "files/topten_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/atomic_file.h"
#include "scratch_dir.h"

namespace {

ScoreEntry entry(const char* name, uint32_t score) {
    ScoreEntry e;
    const std::string_view text(name);
    std::copy(text.begin(), text.begin() + std::min(text.size(), ScoreNameBytes - 1),
              e.name.begin());
    e.score = score;
    return e;
}

// A full table in order: ALPHA 1000, BRAVO 900, ... down to JULIET 100.
TopTen orderedTable() {
    const char* names[] = {"ALPHA",   "BRAVO", "CHARLIE", "DELTA", "ECHO",
                           "FOXTROT", "GOLF",  "HOTEL",   "INDIA", "JULIET"};
    TopTen t;
    for (size_t i = 0; i < TopTenSlots; ++i)
        t[i] = entry(names[i], static_cast<uint32_t>(1000 - 100 * i));
    return t;
}

std::vector<uint8_t> fileOf(const TopTen& t) {
    const TopTenImage image = encodeTopTen(t);
    return {image.begin(), image.end()};
}

TopTen defaults() {
    TopTen t;
    setTopTenDefaults(t);
    return t;
}

TEST(TopTenFile, SlotsAreNameThenLittleEndianScore) {
    TopTen t;
    t[0] = entry("LONESTAR", 900000);
    t[9] = entry("Z", 0x01020304);
    const TopTenImage image = encodeTopTen(t);
    EXPECT_EQ(std::memcmp(image.data(), "LONESTAR\0", 9), 0);
    EXPECT_EQ(image[16], 0xA0);  // 900000 = 0x000DBBA0
    EXPECT_EQ(image[17], 0xBB);
    EXPECT_EQ(image[18], 0x0D);
    EXPECT_EQ(image[19], 0x00);
    EXPECT_EQ(image[180], 'Z');
    EXPECT_EQ(image[196], 0x04);
    EXPECT_EQ(image[199], 0x01);

    const TopTen back = decodeTopTen(image);
    EXPECT_EQ(fileOf(back), fileOf(t));
}

TEST(LoadTopTen, NoFileGivesTheDefaultsAndWritesThem) {
    ScratchDir dir;
    TopTen t = orderedTable();
    EXPECT_EQ(loadTopTen(t), std::nullopt);

    EXPECT_EQ(nameOf(t[0]), "LONESTAR");
    EXPECT_EQ(t[0].score, 900000u);
    for (size_t i = 1; i < TopTenSlots; ++i) {
        EXPECT_EQ(t[i].score, 0u);
        EXPECT_EQ(nameOf(t[i]), "");
    }
    const std::vector<uint8_t> written = readBytes(TopTenFilePath);
    ASSERT_EQ(written.size(), 200u);
    EXPECT_EQ(written, fileOf(t));
}

TEST(LoadTopTen, AShortFileIsReplacedByTheDefaults) {
    for (size_t size : {0u, 1u, 150u, 199u}) {
        SCOPED_TRACE(size);
        ScratchDir dir;
        const std::vector<uint8_t> full = fileOf(orderedTable());
        writeBytes(TopTenFilePath, {full.begin(), full.begin() + static_cast<long>(size)});
        TopTen t;
        EXPECT_EQ(loadTopTen(t), std::nullopt);
        EXPECT_EQ(fileOf(t), fileOf(defaults()));
        EXPECT_EQ(readBytes(TopTenFilePath), fileOf(defaults()));
    }
}

TEST(LoadTopTen, ALongFileIsReadForItsFirst200BytesAndAnInsertionDropsTheRest) {
    ScratchDir dir;
    std::vector<uint8_t> bytes = fileOf(orderedTable());
    bytes.resize(300, 0x5A);
    writeBytes(TopTenFilePath, bytes);

    TopTen t;
    EXPECT_EQ(loadTopTen(t), std::nullopt);
    EXPECT_EQ(fileOf(t), fileOf(orderedTable()));
    EXPECT_EQ(readBytes(TopTenFilePath).size(), 300u);  // loading leaves the file alone

    EXPECT_EQ(insertTopTen(t, entry("NEW", 550), 550), std::nullopt);
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(t));
}

TEST(LoadTopTen, AFileThatCannotBeReadLeavesTheTableEmptyAndTheFileAlone) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(TopTenFilePath, 0700), 0);
    TopTen t = orderedTable();
    EXPECT_EQ(loadTopTen(t), "topten: cannot read: not a regular file; it is left as it is");
    EXPECT_EQ(fileOf(t), fileOf(TopTen{}));
    EXPECT_TRUE(std::filesystem::is_directory(TopTenFilePath));
}

TEST(LoadTopTen, CutsUnterminatedNamesAt15AndSortsStably) {
    ScratchDir dir;
    TopTen stored{};
    stored[0] = entry("LOW", 10);
    std::memset(stored[1].name.data(), 'Q', ScoreNameBytes);  // no terminator at all
    stored[1].score = 500;
    stored[2] = entry("FIRST", 70);
    stored[3] = entry("SECOND", 70);
    writeBytes(TopTenFilePath, fileOf(stored));

    TopTen t;
    EXPECT_EQ(loadTopTen(t), std::nullopt);
    EXPECT_EQ(nameOf(t[0]), std::string(15, 'Q'));
    EXPECT_EQ(t[0].score, 500u);
    EXPECT_EQ(nameOf(t[1]), "FIRST");
    EXPECT_EQ(nameOf(t[2]), "SECOND");
    EXPECT_EQ(nameOf(t[3]), "LOW");
    for (size_t i = 4; i < TopTenSlots; ++i)
        EXPECT_EQ(t[i].score, 0u);
}

TEST(Qualifies, AboveThreeAndAboveTheTenthSlot) {
    const TopTen full = orderedTable();  // the tenth slot holds 100
    EXPECT_FALSE(qualifies(full, 99));
    EXPECT_FALSE(qualifies(full, 100));
    EXPECT_TRUE(qualifies(full, 101));

    const TopTen empty{};
    EXPECT_FALSE(qualifies(empty, 0));
    EXPECT_FALSE(qualifies(empty, 3));
    EXPECT_TRUE(qualifies(empty, 4));
    EXPECT_TRUE(qualifies(empty, 0xFFFFFFFFu));  // the comparison is unsigned
}

TEST(CompareScores, HigherFirstUnsigned) {
    EXPECT_EQ(compareScores(entry("A", 0x80000000u), entry("B", 1)), -1);
    EXPECT_EQ(compareScores(entry("A", 5), entry("B", 5)), 0);
    EXPECT_EQ(compareScores(entry("A", 1), entry("B", 0xFFFFFFFFu)), 1);
}

TEST(InsertTopTen, AnEqualScoreGoesBelowTheOlderOnesAndTheFileFollows) {
    ScratchDir dir;
    TopTen t = orderedTable();
    t[5].score = 700;  // FOXTROT now ties with DELTA (700)
    sortTopTen(t);
    // Slot 9's name bytes after the new terminator stay as they were.
    std::memcpy(t[9].name.data(), "JULIET\0XY", 9);

    EXPECT_EQ(insertTopTen(t, entry("NEW", 999), 700), std::nullopt);
    EXPECT_EQ(nameOf(t[3]), "DELTA");
    EXPECT_EQ(nameOf(t[4]), "FOXTROT");
    EXPECT_EQ(nameOf(t[5]), "NEW");
    EXPECT_EQ(t[5].score, 700u);  // the game's score, not the candidate's
    EXPECT_EQ(std::memcmp(t[5].name.data(), "NEW\0ET\0XY", 9), 0);
    EXPECT_EQ(nameOf(t[9]), "INDIA");  // JULIET dropped out

    TopTen reloaded;
    EXPECT_EQ(loadTopTen(reloaded), std::nullopt);
    EXPECT_EQ(fileOf(reloaded), fileOf(t));
}

TEST(InsertTopTen, AFailedWriteStillUpdatesTheTableAndLeavesTheFile) {
    ScratchDir dir;
    const TopTen before = orderedTable();
    writeBytes(TopTenFilePath, fileOf(before));
    setAtomicWriteHook([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    TopTen t = before;
    const auto error = insertTopTen(t, entry("NEW", 0), 5000);
    setAtomicWriteHook(nullptr);

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "topten: cannot write: No space left on device");
    EXPECT_EQ(nameOf(t[0]), "NEW");
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(before));
}

TEST(StartingCandidate, ASingleSpace) {
    const ScoreEntry c = startingCandidate();
    EXPECT_EQ(nameOf(c), " ");
    EXPECT_EQ(c.score, 0u);
}

}  // namespace
