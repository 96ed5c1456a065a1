// The top-ten table: its file, its order, who qualifies and where a new score goes.
#include "files/topten_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "files/atomic_file.h"
#include "files/file_lock.h"
#include "process_pair.h"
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
    EXPECT_TRUE(loadTopTen(t).empty());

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

// The defaults are set over the bytes that were read, as a read into the table leaves them: each
// name's first byte and each score cleared, LONESTAR in the first slot, the rest kept. The short
// file is kept beside the new one first, numbered when an earlier one is there.
TEST(LoadTopTen, AShortFileIsKeptBesideItAndReplacedByTheDefaultsOverItsBytes) {
    const std::vector<uint8_t> full = fileOf(orderedTable());
    for (size_t size : {0u, 1u, 150u, 199u}) {
        SCOPED_TRACE(size);
        ScratchDir dir;
        const std::vector<uint8_t> shortFile(full.begin(), full.begin() + static_cast<long>(size));
        writeBytes("topten.short", {'o', 'l', 'd'});
        writeBytes(TopTenFilePath, shortFile);
        std::vector<uint8_t> expected(200, 0);
        std::copy(shortFile.begin(), shortFile.end(), expected.begin());
        for (size_t slot = 0; slot < TopTenSlots; ++slot) {
            expected[20 * slot] = 0;
            std::fill_n(expected.begin() + static_cast<long>(20 * slot + 16), 4, 0);
        }
        std::copy_n("LONESTAR\0", 9, expected.begin());
        std::copy_n("\xA0\xBB\x0D", 3, expected.begin() + 16);

        TopTen t;
        const TopTenLines lines = loadTopTen(t);
        EXPECT_EQ(fileOf(t), expected);
        EXPECT_EQ(readBytes(TopTenFilePath), expected);
        EXPECT_EQ(readBytes("topten.short"), (std::vector<uint8_t>{'o', 'l', 'd'}));
        if (size == 0) {
            EXPECT_TRUE(lines.empty());
            EXPECT_FALSE(std::filesystem::exists("topten.short.1"))
                << "an empty file holds nothing";
        } else {
            EXPECT_EQ(lines, TopTenLines{"topten held " + std::to_string(size) +
                                         " bytes, less than a whole table: they are kept in "
                                         "topten.short.1"});
            EXPECT_EQ(readBytes("topten.short.1"), shortFile);
        }
    }
}

TEST(LoadTopTen, AShortFileThatCannotBeKeptIsLeftAsItIs) {
    ScratchDir dir;
    writeBytes(TopTenFilePath, {'L', 'O', 'N', 'E'});
    ASSERT_EQ(mkdir("topten.short", 0700), 0);
    // Every name up to the last is taken: a directory stands in the way of the last one.
    for (int n = 1; n < 999; ++n)
        writeBytes("topten.short." + std::to_string(n), {});
    ASSERT_EQ(mkdir("topten.short.999", 0700), 0);
    TopTen t;
    const TopTenLines lines = loadTopTen(t);
    EXPECT_EQ(nameOf(t[0]), "LONESTAR") << "the table in memory is the defaults all the same";
    EXPECT_EQ(readBytes(TopTenFilePath), (std::vector<uint8_t>{'L', 'O', 'N', 'E'}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(
        lines[0].starts_with("Cannot keep the top ten: topten holds less than a whole "
                             "table and cannot be kept aside: topten.short.999: cannot "
                             "write: "))
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with("; it is left as it is")) << lines[0];
}

// Only the first 200 bytes are the table's; the rest of a longer file is kept by every write.
TEST(LoadTopTen, ALongFileIsReadForItsFirst200BytesAndAnInsertionKeepsTheRest) {
    ScratchDir dir;
    std::vector<uint8_t> bytes = fileOf(orderedTable());
    bytes.resize(300, 0x5A);
    writeBytes(TopTenFilePath, bytes);

    TopTen t;
    EXPECT_TRUE(loadTopTen(t).empty());
    EXPECT_EQ(fileOf(t), fileOf(orderedTable()));
    EXPECT_EQ(readBytes(TopTenFilePath).size(), 300u);  // loading leaves the file alone

    EXPECT_TRUE(insertTopTen(t, entry("NEW", 550), 550).lines.empty());
    std::vector<uint8_t> expected = fileOf(t);
    expected.resize(300, 0x5A);
    EXPECT_EQ(readBytes(TopTenFilePath), expected);
    EXPECT_EQ(dir.names(), std::vector<std::string>{TopTenFilePath});
}

TEST(LoadTopTen, AFileThatCannotBeReadLeavesTheTableEmptyAndTheFileAlone) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(TopTenFilePath, 0700), 0);
    TopTen t = orderedTable();
    EXPECT_EQ(loadTopTen(t), TopTenLines{"Cannot keep the top ten: topten: cannot read: not a "
                                         "regular file; it is left as it is"});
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
    EXPECT_TRUE(loadTopTen(t).empty());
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

    const TopTenInsertion insertion = insertTopTen(t, entry("NEW", 999), 700);
    EXPECT_TRUE(insertion.entered);
    EXPECT_TRUE(insertion.lines.empty());
    EXPECT_EQ(nameOf(t[3]), "DELTA");
    EXPECT_EQ(nameOf(t[4]), "FOXTROT");
    EXPECT_EQ(nameOf(t[5]), "NEW");
    EXPECT_EQ(t[5].score, 700u);  // the game's score, not the candidate's
    EXPECT_EQ(std::memcmp(t[5].name.data(), "NEW\0ET\0XY", 9), 0);
    EXPECT_EQ(nameOf(t[9]), "INDIA");  // JULIET dropped out

    TopTen reloaded;
    EXPECT_TRUE(loadTopTen(reloaded).empty());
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
    const TopTenInsertion insertion = insertTopTen(t, entry("NEW", 0), 5000);
    setAtomicWriteHook(nullptr);

    EXPECT_TRUE(insertion.entered);
    EXPECT_TRUE(insertion.failed);
    EXPECT_EQ(
        insertion.lines,
        TopTenLines{"Cannot keep the top ten: topten: cannot write: No space left on device"});
    EXPECT_EQ(nameOf(t[0]), "NEW");
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(before));
}

// Another copy of the game has filled the table with better scores since this one loaded it: the
// score has no place any more and is not entered, and the table becomes the file's.
TEST(InsertTopTen, AScorePushedOutByAnotherCopyIsNotEntered) {
    ScratchDir dir;
    TopTen t = defaults();
    writeBytes(TopTenFilePath, fileOf(t));
    ASSERT_TRUE(qualifies(t, 50));
    writeBytes(TopTenFilePath, fileOf(orderedTable()));  // the tenth slot now holds 100

    const TopTenInsertion missed = insertTopTen(t, entry("LATE", 0), 50);
    EXPECT_FALSE(missed.entered);
    EXPECT_FALSE(missed.failed);
    EXPECT_TRUE(missed.lines.empty());
    EXPECT_EQ(fileOf(t), fileOf(orderedTable()));
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(orderedTable()));

    const TopTenInsertion made = insertTopTen(t, entry("ON TIME", 0), 150);
    EXPECT_TRUE(made.entered);
    EXPECT_EQ(nameOf(t[9]), "ON TIME");
}

// Reading the table afresh takes another copy's entries; a file that is short or cannot be read
// leaves the table as it is.
TEST(RefreshTopTen, TakesTheTableTheFileHoldsNow) {
    ScratchDir dir;
    TopTen t = orderedTable();
    refreshTopTen(t);
    EXPECT_EQ(fileOf(t), fileOf(orderedTable())) << "no file";
    writeBytes(TopTenFilePath, {1, 2, 3});
    refreshTopTen(t);
    EXPECT_EQ(fileOf(t), fileOf(orderedTable())) << "a short file";
    writeBytes(TopTenFilePath, fileOf(defaults()));
    refreshTopTen(t);
    EXPECT_EQ(fileOf(t), fileOf(defaults()));
}

// Holds the table's lock as another program would, on a descriptor of its own; the game's wait
// for it takes no time.
class OtherProgramsLock {
  public:
    OtherProgramsLock() : fd_(open(TopTenFilePath, O_RDONLY | O_CLOEXEC)) {
        EXPECT_EQ(flock(fd_, LOCK_EX), 0);
        setLockWaitHook([] {});
    }
    ~OtherProgramsLock() { release(); }
    OtherProgramsLock(const OtherProgramsLock&) = delete;
    OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;
    void release() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        setLockWaitHook(nullptr);
    }

  private:
    int fd_;
};

const std::string kLockedLine =
    "topten is locked by another program; the score is kept and written later";

std::string ownKeptFile() {
    return std::string(TopTenFilePath) + ".kept." + std::to_string(getpid());
}

// A lock held past the wait: the score goes into the table in memory and is kept beside the
// file, then written at the next chance (the next entry here).
TEST(InsertTopTen, ALockHeldPastTheWaitKeepsTheScoreForTheNextEntry) {
    ScratchDir dir;
    writeBytes(TopTenFilePath, fileOf(orderedTable()));
    TopTen t = orderedTable();
    OtherProgramsLock other;
    const TopTenInsertion kept = insertTopTen(t, entry("KEPT", 0), 650);
    EXPECT_TRUE(kept.entered);
    EXPECT_FALSE(kept.failed) << "the score is kept, not lost";
    EXPECT_EQ(kept.lines, TopTenLines{kLockedLine});
    EXPECT_EQ(nameOf(t[4]), "KEPT");
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(orderedTable())) << "the locked file is untouched";
    EXPECT_EQ(readBytes(ownKeptFile()).size(), 20u);

    other.release();
    TopTen next = orderedTable();
    const TopTenInsertion written = insertTopTen(next, entry("NEXT", 0), 250);
    EXPECT_TRUE(written.entered);
    EXPECT_TRUE(written.lines.empty());
    TopTen expected = orderedTable();
    placeInTopTen(expected, entry("KEPT", 0), 650);
    placeInTopTen(expected, entry("NEXT", 0), 250);
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(expected));
    EXPECT_EQ(fileOf(next), fileOf(expected));
    EXPECT_FALSE(std::filesystem::exists(ownKeptFile())) << "the kept score is written once";
}

int gWaits = 0;

// The exit path writes the kept scores when the table is free at once, and leaves them kept,
// without waiting, when it is not.
TEST(WriteKeptScores, TheExitWritesThemWhenTheTableIsFree) {
    ScratchDir dir;
    writeBytes(TopTenFilePath, fileOf(orderedTable()));
    TopTen t = orderedTable();
    {
        OtherProgramsLock other;
        insertTopTen(t, entry("KEPT", 0), 650);
        gWaits = 0;
        setLockWaitHook([] { ++gWaits; });
        EXPECT_EQ(writeKeptScores(t), TopTenLines{kLockedLine});
        EXPECT_EQ(gWaits, 0) << "the exit does not wait";
        EXPECT_TRUE(std::filesystem::exists(ownKeptFile()));
    }
    EXPECT_TRUE(writeKeptScores(t).empty());
    TopTen expected = orderedTable();
    placeInTopTen(expected, entry("KEPT", 0), 650);
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(expected));
    EXPECT_FALSE(std::filesystem::exists(ownKeptFile()));
    EXPECT_TRUE(writeKeptScores(t).empty()) << "nothing kept: nothing to do";
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(expected));
}

// The next start enters what a copy that is gone kept, and leaves what a running copy keeps to
// that copy.
TEST(LoadTopTen, TheStartEntersTheScoresKeptByCopiesThatAreGone) {
    ScratchDir dir;
    writeBytes(TopTenFilePath, fileOf(orderedTable()));
    const GoneAndRunning copies;
    const pid_t gone = copies.gone;
    const pid_t running = copies.running;
    const std::vector<uint8_t> goneScores = fileOf({entry("GONE", 750), entry("ALSO GONE", 50)});
    writeBytes("topten.kept." + std::to_string(gone),
               {goneScores.begin(), goneScores.begin() + 40});
    const std::vector<uint8_t> runningScore = fileOf({entry("RUNNING", 850)});
    writeBytes("topten.kept." + std::to_string(running),
               {runningScore.begin(), runningScore.begin() + 20});

    TopTen t;
    EXPECT_TRUE(loadTopTen(t).empty());
    TopTen expected = orderedTable();
    placeInTopTen(expected, entry("GONE", 0), 750);  // ALSO GONE's 50 earns no place
    EXPECT_EQ(fileOf(t), fileOf(expected));
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(expected));
    EXPECT_FALSE(std::filesystem::exists("topten.kept." + std::to_string(gone)));
    EXPECT_TRUE(std::filesystem::exists("topten.kept." + std::to_string(running)));
}

TEST(StartingCandidate, ASingleSpace) {
    const ScoreEntry c = startingCandidate();
    EXPECT_EQ(nameOf(c), " ");
    EXPECT_EQ(c.score, 0u);
}

}  // namespace
