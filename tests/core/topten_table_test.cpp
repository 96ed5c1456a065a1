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
#include <ctime>
#include <filesystem>

#include "files/atomic_file.h"
#include "files/file_lock.h"
#include "files/kept_records.h"
#include "ordinary_user.h"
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

// A short table is kept only under a name that nothing has, never over another file or through a
// link: what is in the way is passed over (a link with a line of its own), and with no free name
// left the table is left as it is, with a line that says it could not be kept.
TEST(LoadTopTen, AShortTableIsKeptOnlyUnderANameNothingHas) {
    for (const bool nameLeft : {true, false}) {
        SCOPED_TRACE(nameLeft ? "a free name after a link" : "every name taken, the last a link");
        ScratchDir dir;
        const std::vector<uint8_t> secret{'P', 'I', 'N'};
        const std::vector<uint8_t> shortTable{'L', 'O', 'N', 'E'};
        writeBytes("private", secret);
        writeBytes(TopTenFilePath, shortTable);
        const std::string link = nameLeft ? "topten.short" : "topten.short.999";
        if (!nameLeft) {
            writeBytes("topten.short", {});
            for (int n = 1; n < 999; ++n)
                writeBytes("topten.short." + std::to_string(n), {});
        }
        ASSERT_EQ(symlink("private", link.c_str()), 0);

        TopTen t;
        const TopTenLines lines = loadTopTen(t);
        EXPECT_EQ(readBytes("private"), secret);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(nameOf(t[0]), "LONESTAR") << "the table in memory is the defaults all the same";
        const std::string passedOver =
            link + " is a symbolic link, not a file of the game's own: it is left alone";
        if (nameLeft) {
            EXPECT_EQ(lines, (TopTenLines{passedOver,
                                          "topten held 4 bytes, less than a whole table: they are "
                                          "kept in topten.short.1"}));
            EXPECT_EQ(readBytes("topten.short.1"), shortTable);
            EXPECT_EQ(readBytes(TopTenFilePath), fileOf(defaults()));
        } else {
            EXPECT_EQ(lines, (TopTenLines{passedOver,
                                          "Cannot keep the top ten: topten holds less than a whole "
                                          "table and cannot be kept aside: topten.short to "
                                          "topten.short.999 are all taken; it is left as it is"}));
            EXPECT_EQ(readBytes(TopTenFilePath), shortTable);
        }
    }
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
    EXPECT_EQ(insertion.lines,
              TopTenLines{"Cannot keep the top ten: topten: cannot write: No space left on device, "
                          "not even over the old bytes"});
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

// A copy of the game that keeps `record` for the table and runs on, holding its kept file
// locked, until the object goes.
class RunningCopy {
  public:
    explicit RunningCopy(const std::vector<uint8_t>& record) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const char said = keepRecords(TopTenFilePath, record) ? 'f' : 'k';
            if (write(ready[1], &said, 1) != 1) _exit(2);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char said = 0;
        EXPECT_EQ(read(ready[0], &said, 1), 1);
        EXPECT_EQ(said, 'k') << "the running copy could not keep its record";
        close(ready[0]);
    }
    ~RunningCopy() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
};

std::vector<uint8_t> recordOf(const char* name, uint32_t score) {
    std::vector<uint8_t> record = fileOf({entry(name, score)});
    record.resize(ScoreEntryBytes);
    return record;
}

// The start enters every kept file whose lock it can take, whatever process id its name carries:
// one of a copy that is gone, and one whose number a running process has (another user's
// program, say, after a reboot). The file a running copy of the game holds is left to it.
TEST(LoadTopTen, TheStartEntersEveryKeptFileNoRunningCopyHolds) {
    ScratchDir dir;
    writeBytes(TopTenFilePath, fileOf(orderedTable()));
    const GoneAndRunning processes;
    const std::string gone = "topten.kept." + std::to_string(processes.gone);
    const std::string live = "topten.kept." + std::to_string(processes.running);
    std::vector<uint8_t> goneScores = recordOf("GONE", 750);
    const std::vector<uint8_t> alsoGone = recordOf("ALSO GONE", 50);
    goneScores.insert(goneScores.end(), alsoGone.begin(), alsoGone.end());
    writeBytes(gone, goneScores);
    writeBytes(live, recordOf("LIVE NUMBER", 650));
    const RunningCopy copy(recordOf("RUNNING", 850));
    const std::string running = "topten.kept." + std::to_string(copy.pid());
    ASSERT_TRUE(std::filesystem::exists(running));

    TopTen t;
    EXPECT_TRUE(loadTopTen(t).empty());
    TopTen expected = orderedTable();
    placeInTopTen(expected, entry("GONE", 0), 750);  // ALSO GONE's 50 earns no place
    placeInTopTen(expected, entry("LIVE NUMBER", 0), 650);
    EXPECT_EQ(fileOf(t), fileOf(expected));
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(expected));
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_FALSE(std::filesystem::exists(live));
    EXPECT_EQ(readBytes(running), recordOf("RUNNING", 850));
}

// What stands in a kept file's place but is no regular file of one name was not made by the game:
// it is neither read nor removed, and one line says so.
TEST(LoadTopTen, WhatIsNoKeptFileInAKeptFilesPlaceIsLeftAlone) {
    struct Case {
        const char* what;
        int (*make)(const char* name);
    };
    const Case cases[] = {
        {"a symbolic link", [](const char* name) { return symlink("private", name); }},
        {"a file with another name", [](const char* name) { return link("private", name); }},
        {"not a regular file", [](const char* name) { return mkfifo(name, 0600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        writeBytes(TopTenFilePath, fileOf(orderedTable()));
        writeBytes("private", recordOf("SECRET", 5000));
        const GoneAndRunning processes;
        const std::string name = "topten.kept." + std::to_string(processes.gone);
        ASSERT_EQ(c.make(name.c_str()), 0);

        TopTen t;
        EXPECT_EQ(loadTopTen(t), TopTenLines{name + " is " + c.what +
                                             ", not a file of the game's own: it is left alone"});
        EXPECT_EQ(fileOf(t), fileOf(orderedTable()));
        EXPECT_EQ(readBytes(TopTenFilePath), fileOf(orderedTable()));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(name)));
    }
}

// A link put in the place of this copy's own kept file, under its process id, is never written
// through: the score is kept under a name of its own, the link is left alone.
TEST(InsertTopTen, AScoreIsNeverKeptThroughALinkInItsKeptFilesPlace) {
    ScratchDir dir;
    writeBytes(TopTenFilePath, fileOf(orderedTable()));
    const std::vector<uint8_t> secret(10000, 'S');
    writeBytes("private", secret);
    ASSERT_EQ(symlink("private", ownKeptFile().c_str()), 0);
    TopTen t = orderedTable();
    {
        OtherProgramsLock other;
        const TopTenInsertion kept = insertTopTen(t, entry("KEPT", 0), 650);
        EXPECT_FALSE(kept.failed);
        EXPECT_EQ(kept.lines, TopTenLines{kLockedLine});
    }
    EXPECT_EQ(readBytes("private"), secret);
    EXPECT_EQ(readBytes(ownKeptFile() + ".1"), recordOf("KEPT", 650));

    TopTen next = orderedTable();
    EXPECT_EQ(insertTopTen(next, entry("NEXT", 0), 250).lines,
              TopTenLines{ownKeptFile() +
                          " is a symbolic link, not a file of the game's own: it is left alone"});
    TopTen expected = orderedTable();
    placeInTopTen(expected, entry("KEPT", 0), 650);
    placeInTopTen(expected, entry("NEXT", 0), 250);
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(expected));
    EXPECT_FALSE(std::filesystem::exists(ownKeptFile() + ".1"));
    EXPECT_TRUE(std::filesystem::is_symlink(ownKeptFile()));
    EXPECT_EQ(readBytes("private"), secret);
}

// However many scores a copy keeps while another program holds the table, the ten best of them,
// all that can ever be in the table, reach it.
TEST(InsertTopTen, TheBestKeptScoresReachTheTableHoweverManyAreKept) {
    ScratchDir dir;
    writeBytes(TopTenFilePath, fileOf(orderedTable()));
    TopTen t = orderedTable();
    {
        OtherProgramsLock other;
        for (uint32_t score = 2001; score <= 2205; ++score)
            ASSERT_EQ(insertTopTen(t, entry("KEPT", 0), score).lines, TopTenLines{kLockedLine});
    }
    EXPECT_TRUE(writeKeptScores(t).empty());
    const std::vector<uint8_t> written = readBytes(TopTenFilePath);
    ASSERT_EQ(written.size(), TopTenFileBytes);
    const TopTen table =
        decodeTopTen(std::span<const uint8_t, TopTenFileBytes>(written.data(), TopTenFileBytes));
    for (std::size_t slot = 0; slot < TopTenSlots; ++slot)
        EXPECT_EQ(table[slot].score, 2205 - slot) << slot;
}

// However many kept files there are (another user may plant thousands), one look opens a hundred
// of them, the oldest first; the next look goes on from there.
TEST(LoadTopTen, KeptFilesAreEnteredAHundredAtATimeOldestFirst) {
    ScratchDir dir;
    writeBytes(TopTenFilePath, fileOf(orderedTable()));
    // Numbers no process can have. The higher the number, the older the file.
    const auto nameOf = [](int k) { return "topten.kept." + std::to_string(5'000'000 + k); };
    const time_t now = time(nullptr);
    for (int k = 0; k < 150; ++k) {
        writeBytes(nameOf(k), recordOf("PLANTED", 5));
        const timespec times[2] = {{now - k, 0}, {now - k, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, nameOf(k).c_str(), times, 0), 0);
    }
    TopTen t;
    EXPECT_TRUE(loadTopTen(t).empty());
    EXPECT_EQ(fileOf(t), fileOf(orderedTable()));
    for (int k = 0; k < 150; ++k)
        EXPECT_EQ(std::filesystem::exists(nameOf(k)), k < 50) << nameOf(k);
}

// In a sticky directory a player may remove only files of their own (or all, owning the
// directory): a kept file of another player is left to that player, since one entered and left in
// place would be entered again at every start.
TEST(LoadTopTen, InAStickyDirectoryOnlyTheKeptFilesThePlayerMayRemoveAreEntered) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play two players";
    ScratchDir dir;
    writeBytes(TopTenFilePath, fileOf(orderedTable()));
    ASSERT_EQ(chown(TopTenFilePath, 65534, 65534), 0);
    writeBytes("topten.kept.5000001", recordOf("OWN", 750));
    ASSERT_EQ(chown("topten.kept.5000001", 65534, 65534), 0);
    writeBytes("topten.kept.5000002", recordOf("OTHER", 650));
    ASSERT_EQ(chmod("topten.kept.5000002", 0644), 0);
    ASSERT_EQ(chown("topten.kept.5000002", 1234, 1234), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 01777), 0);
    asOrdinaryUser([] {
        TopTen t;
        return loadTopTen(t).empty();
    });
    TopTen expected = orderedTable();
    placeInTopTen(expected, entry("OWN", 0), 750);
    EXPECT_EQ(readBytes(TopTenFilePath), fileOf(expected));
    EXPECT_FALSE(std::filesystem::exists("topten.kept.5000001"));
    EXPECT_EQ(readBytes("topten.kept.5000002"), recordOf("OTHER", 650));
}

TEST(StartingCandidate, ASingleSpace) {
    const ScoreEntry c = startingCandidate();
    EXPECT_EQ(nameOf(c), " ");
    EXPECT_EQ(c.score, 0u);
}

}  // namespace
