// The score files on the real start-up and loop, where the process meets its surroundings: a file
// size limit, a FIFO in a file's place, another copy holding the top ten's lock, the temporaries
// a killed copy left behind, and a table shared through a link with its mode and group.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "files/topten_table.h"
#include "rules/savegame.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

std::vector<uint8_t> contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs body in a child process (it may be killed by a signal, or hang: it is stopped after
// 20 s) and expects it to end normally with status 0.
void inChild(const std::function<bool()>& body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the game was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check failed in the game's process";
}

// From the herd menu, SAVE THIS HERD; true when the game is back in the herd menu.
bool saveFromHerdMenu(Harness& h) {
    h.world().gameState = GameState::HerdMenu;
    h.game().herdCursor = 0;
    h.menuPresses({Pad::Down, Pad::Down, Pad::B});
    return h.runPasses(1) && h.world().gameState == GameState::HerdMenu;
}

std::vector<uint8_t> tableBytes(const TopTen& table) {
    const TopTenImage image = encodeTopTen(table);
    return {image.begin(), image.end()};
}

// The finished game's score offered and its name entered with A; true when the game is back in
// the main menu.
bool enterScore(Harness& h, uint32_t score) {
    h.world().gameState = GameState::TopTenEntry;
    h.world().guy.score = score;
    h.tap(Pad::A, h.now() + kMenuCycleMs / 2);
    return h.runPasses(1) && h.world().gameState == GameState::MainMenu;
}

mode_t modeOf(const char* path) {
    struct stat info {};
    stat(path, &info);
    return info.st_mode & 07777;
}

// Holds the top ten's lock as another program would, until released.
struct OtherProgramsLock {
    int fd = open(TopTenFilePath, O_RDONLY | O_CLOEXEC);
    OtherProgramsLock() { EXPECT_EQ(flock(fd, LOCK_EX), 0); }
    ~OtherProgramsLock() { release(); }
    void release() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
};

const std::string kLockedLine =
    "topten is locked by another program; the score is kept and written later\n";

std::vector<std::string> temporariesIn(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".new.") != std::string::npos) found.push_back(name);
    }
    return found;
}

TEST(ScoreFiles, AFileSizeLimitFailsTheSaveWithOneLineAndTheGameGoesOn) {
    inChild([] {
        Harness h(onFixtureData());
        if (!startNewHerd(h)) return false;
        const rlimit none{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) return false;
        const bool back = saveFromHerdMenu(h);
        return back &&
               h.errors().find("Cannot save the herd: savegame: cannot write: File too large\n") !=
                   std::string::npos &&
               !std::filesystem::exists(SaveGamePath) && temporariesIn(".").empty();
    });
}

TEST(ScoreFiles, AFifoInAFilesPlaceIsNeverOpenedToWaitOn) {
    inChild([] {
        Harness h(onFixtureData());
        if (mkfifo(TopTenFilePath, 0666) != 0 || mkfifo(SaveGamePath, 0666) != 0) return false;
        if (!startNewHerd(h)) return false;
        const bool said = h.errors().find(
                              "Cannot keep the top ten: topten: cannot read: not a "
                              "regular file; it is left as it is\n") != std::string::npos;
        // LOAD SAVED HERD, then SAVE THIS HERD: neither waits, and the FIFOs stay.
        h.world().gameState = GameState::HerdMenu;
        h.game().herdCursor = 0;
        h.menuPresses({Pad::Down, Pad::B});
        const bool loaded = h.runPasses(1);
        const bool saved = saveFromHerdMenu(h);
        return said && loaded && saved &&
               h.errors().find(
                   "Cannot load the herd: savegame: cannot read: not a regular "
                   "file\n") != std::string::npos &&
               h.errors().find(
                   "Cannot save the herd: savegame: cannot write: not a regular file\n") !=
                   std::string::npos &&
               std::filesystem::is_fifo(TopTenFilePath) && std::filesystem::is_fifo(SaveGamePath);
    });
}

// Another copy of the game holds the top ten's lock: the entry waits for it, and a signal during
// the wait ends the game within 100 ms, the table unwritten.
TEST(ScoreFiles, ASignalEndsTheWaitForTheTopTensLock) {
    Harness h(onFixtureData());
    ASSERT_TRUE(startNewHerd(h)) << h.errors();
    const std::vector<uint8_t> before = contents(TopTenFilePath);
    const int other = open(TopTenFilePath, O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);

    World& w = h.world();
    w.gameState = GameState::TopTenEntry;
    w.guy.score = 5000;
    h.tap(Pad::A, h.now() + kMenuCycleMs / 2);
    h.raiseAt(SIGTERM, h.now() + 2000);
    EXPECT_FALSE(h.runPasses(1));
    close(other);
    EXPECT_TRUE(h.ended());
    EXPECT_NE(h.errors().find("caught signal 15\n"), std::string::npos) << h.errors();
    EXPECT_LE(h.endedAt() - h.signalRaisedAt(), 100u);
    EXPECT_EQ(contents(TopTenFilePath), before) << "the entry did not wait for the lock";
}

TEST(ScoreFiles, TheStartRemovesTheTemporariesOfKilledCopiesOnly) {
    Harness h(onFixtureData());
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string live = std::to_string(getpid());
    for (const std::string& name : {"topten.new." + dead + ".0", "savegame.new." + dead + ".4",
                                    "savegame.new." + live + ".1"})
        std::ofstream(name) << "half";
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    EXPECT_EQ(temporariesIn("."), std::vector<std::string>{"savegame.new." + live + ".1"});
}

// A group of players shares one table and one saved herd, kept in a shared directory and linked
// into the game's: writing keeps the links, the files' mode and their group.
TEST(ScoreFiles, ASharedTableThroughALinkKeepsTheLinkModeAndGroup) {
    Harness h(onFixtureData());
    const std::string shared = h.dir() + "/shared";
    // The players' group: one of the system's as root, else the player's own.
    const gid_t playersGroup = geteuid() == 0 ? 60 : getegid();
    ASSERT_EQ(mkdir(shared.c_str(), 0775), 0);
    // A short table is replaced by the defaults at start; the saved herd by SAVE.
    for (const char* name : {TopTenFilePath, SaveGamePath}) {
        const std::string target = shared + "/" + name;
        std::ofstream(target) << "short";
        ASSERT_EQ(chmod(target.c_str(), 0664), 0);
        ASSERT_EQ(chown(target.c_str(), geteuid(), playersGroup), 0);
        ASSERT_EQ(symlink(("shared/" + std::string(name)).c_str(), name), 0);
    }
    const mode_t previous = umask(0077);
    ASSERT_TRUE(startNewHerd(h)) << h.errors();
    ASSERT_TRUE(saveFromHerdMenu(h)) << h.errors();
    umask(previous);

    EXPECT_EQ(contents(shared + "/topten").size(), 200u);
    EXPECT_EQ(contents(shared + "/savegame").size(), 550u);
    for (const char* name : {TopTenFilePath, SaveGamePath}) {
        SCOPED_TRACE(name);
        struct stat info {};
        ASSERT_EQ(lstat(name, &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        ASSERT_EQ(stat(name, &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0664u);
        EXPECT_EQ(info.st_gid, playersGroup);
    }
    EXPECT_TRUE(temporariesIn(shared).empty());
    EXPECT_EQ(h.errors().find("Cannot"), std::string::npos) << h.errors();
}

// The rules write the table's 200 bytes and the herd's 550 over the start of the files: a longer
// file keeps what follows them. New files get 0660 less the umask.
TEST(ScoreFiles, LongerFilesKeepTheirTailsAndNewFilesHonourTheUmask) {
    Harness h(onFixtureData());
    TopTen table;
    setTopTenDefaults(table);
    const TopTenImage image = encodeTopTen(table);
    std::vector<uint8_t> longTable(image.begin(), image.end());
    longTable.resize(300, 0x5A);
    std::ofstream(TopTenFilePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(longTable.data()), 300);
    std::ofstream(SaveGamePath, std::ios::binary) << std::string(700, '\xEE');
    const mode_t previous = umask(0027);
    ASSERT_TRUE(startNewHerd(h)) << h.errors();
    ASSERT_TRUE(saveFromHerdMenu(h)) << h.errors();
    ASSERT_TRUE(enterScore(h, 5000)) << h.errors();

    const std::vector<uint8_t> tableFile = contents(TopTenFilePath);
    ASSERT_EQ(tableFile.size(), 300u);
    EXPECT_EQ(std::vector<uint8_t>(tableFile.begin() + 200, tableFile.end()),
              std::vector<uint8_t>(100, 0x5A));
    EXPECT_EQ(h.game().scores.topTen[1].score, 5000u);
    const std::vector<uint8_t> herdFile = contents(SaveGamePath);
    ASSERT_EQ(herdFile.size(), 700u);
    EXPECT_EQ(std::vector<uint8_t>(herdFile.begin(), herdFile.begin() + 550),
              encodeSaveGame(h.world()));
    EXPECT_EQ(std::vector<uint8_t>(herdFile.begin() + 550, herdFile.end()),
              std::vector<uint8_t>(150, 0xEE));

    // New files, made by a second start in a fresh directory under the same umask.
    Harness fresh(onFixtureData());
    ASSERT_TRUE(startNewHerd(fresh)) << fresh.errors();
    ASSERT_TRUE(saveFromHerdMenu(fresh)) << fresh.errors();
    umask(previous);
    EXPECT_EQ(modeOf(TopTenFilePath), 0640u);
    EXPECT_EQ(modeOf(SaveGamePath), 0640u);
}

// Repro: printf 'nine whole entries' | head -c 199 >topten; ./saucer-range
// A short table is replaced by the defaults, but its bytes are kept beside it first.
TEST(ScoreFiles, AShortTableIsKeptBesideTheDefaults) {
    Harness h(onFixtureData());
    const std::string shortTable(199, 'Q');
    std::ofstream(TopTenFilePath, std::ios::binary) << shortTable;
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    EXPECT_EQ(nameOf(h.game().scores.topTen[0]), "LONESTAR");
    EXPECT_EQ(contents(TopTenFilePath).size(), 200u);
    const std::vector<uint8_t> kept = contents("topten.short");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), shortTable);
    EXPECT_NE(h.errors().find("topten held 199 bytes, less than a whole table: they are kept in "
                              "topten.short\n"),
              std::string::npos)
        << h.errors();
}

// Repro: ln topten ../elsewhere/topten; finish a game with a score that enters the table.
// A table with a second name is written in place, so both names keep the one table.
TEST(ScoreFiles, AHardLinkedTableIsWrittenInPlace) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    ASSERT_EQ(link(TopTenFilePath, "second-name"), 0);
    struct stat before {};
    ASSERT_EQ(stat(TopTenFilePath, &before), 0);
    ASSERT_TRUE(enterScore(h, 5000)) << h.errors();
    struct stat after {};
    ASSERT_EQ(stat(TopTenFilePath, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(h.game().scores.topTen[1].score, 5000u);
    EXPECT_EQ(contents("second-name"), tableBytes(h.game().scores.topTen));
}

// Repro: flock topten sleep 600 & then finish a game whose score enters the table.
// A lock another program holds past the wait: the score is kept, said so in one line, and
// written by the exit path once the lock is free.
TEST(ScoreFiles, AScoreLockedOutIsWrittenOnTheWayOut) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    OtherProgramsLock other;
    ASSERT_TRUE(enterScore(h, 5000)) << h.errors();
    EXPECT_NE(h.errors().find(kLockedLine), std::string::npos) << h.errors();
    EXPECT_EQ(h.errors().find("Resource temporarily unavailable"), std::string::npos);
    EXPECT_EQ(h.game().scores.topTen[1].score, 5000u) << "the table in memory has it";
    TopTen defaults;
    setTopTenDefaults(defaults);
    EXPECT_EQ(contents(TopTenFilePath), tableBytes(defaults));

    other.release();
    h.quitEvent(h.now() + 100);
    EXPECT_FALSE(h.runPasses(1));
    EXPECT_TRUE(h.reachedLauncher());
    EXPECT_EQ(contents(TopTenFilePath), tableBytes(h.game().scores.topTen));
}

// A lock held through the exit too: the score waits for the next start.
TEST(ScoreFiles, AScoreLockedOutToTheEndIsWrittenAtTheNextStart) {
    std::string dir;
    {
        Harness h(onFixtureData());
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        OtherProgramsLock other;
        ASSERT_TRUE(enterScore(h, 5000)) << h.errors();
        h.quitEvent(h.now() + 100);
        EXPECT_FALSE(h.runPasses(1));
        EXPECT_TRUE(h.errors().ends_with(kLockedLine)) << h.errors();
        dir = h.keepRunDirectory();
    }
    HarnessOptions again = onFixtureData();
    again.runDirectory = dir;
    Harness next(again);
    ASSERT_TRUE(next.startUpToMenu()) << next.errors();
    EXPECT_EQ(next.game().scores.topTen[1].score, 5000u);
    EXPECT_EQ(contents(TopTenFilePath), tableBytes(next.game().scores.topTen));
}

// Repro: chmod 555 on a game directory without topten, as a player; ./saucer-range.
// No table and none can be made: the table is empty, as the rules say, not the default row.
TEST(ScoreFiles, NoTableInADirectoryThePlayerCannotWriteLeavesItEmpty) {
    inChild([] {
        Harness h(onFixtureData());
        if (chmod(h.dir().c_str(), 0555) != 0) return false;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return false;
        if (!h.startUpToMenu()) return false;
        bool empty = true;
        for (const ScoreEntry& e : h.game().scores.topTen)
            empty = empty && e.score == 0;
        return empty && !std::filesystem::exists(TopTenFilePath) &&
               h.errors().find(
                   "Cannot keep the top ten: topten: cannot create: Permission "
                   "denied\n") != std::string::npos;
    });
}

// Repro: mkdir savegame (or mkfifo savegame, or chmod 000 savegame as a player); LOAD SAVED HERD.
// A saved herd that cannot be read loads nothing, says so in one line, and the menu's point is
// added as for any load.
TEST(ScoreFiles, ASavedHerdThatCannotBeReadIsSaidToInOneLine) {
    const struct {
        const char* what;
        std::function<bool()> lay;
        const char* reason;
    } cases[] = {
        {"a directory", [] { return mkdir(SaveGamePath, 0777) == 0; }, "not a regular file"},
        {"a FIFO", [] { return mkfifo(SaveGamePath, 0666) == 0; }, "not a regular file"},
        {"no read permission",
         [] {
             std::ofstream(SaveGamePath) << std::string(550, 'x');
             return chmod(SaveGamePath, 0222) == 0;
         },
         "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inChild([&] {
            Harness h(onFixtureData());
            if (!c.lay() || chmod(h.dir().c_str(), 0777) != 0) return false;
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return false;
            if (!startNewHerd(h)) return false;
            World& w = h.world();
            const uint32_t score = w.guy.score;
            const uint32_t clock = w.clock;
            w.gameState = GameState::HerdMenu;
            h.game().herdCursor = 0;
            h.menuPresses({Pad::Down, Pad::B});
            return h.runPasses(1) && w.gameState == GameState::HerdMenu &&
                   w.guy.score == score + 1 && w.clock == clock &&
                   h.errors().ends_with("Cannot load the herd: savegame: cannot read: " +
                                        std::string(c.reason) + "\n");
        });
    }
}

}  // namespace
