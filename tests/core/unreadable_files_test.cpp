// The top-ten table and the saved herd when their files cannot be used: no permission, a
// directory in their place, a read-only working directory. Loading and writing go on as the game
// expects, and a good file is never damaged or replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/topten_table.h"
#include "live_game.h"
#include "rules/savegame.h"
#include "scratch_dir.h"

namespace {

enum class Trouble { NoPermission, DirectoryInPlace, ReadOnlyDirectory };

struct TroubleCase {
    Trouble trouble;
    const char* name;
};

const TroubleCase kTroubles[] = {
    {Trouble::NoPermission, "no permission"},
    {Trouble::DirectoryInPlace, "a directory in its place"},
    {Trouble::ReadOnlyDirectory, "a read-only working directory"},
};

// Lays out `file` with `good` as its content, troubled as asked.
void lay(const ScratchDir& dir, const char* file, const std::vector<uint8_t>& good, Trouble t) {
    if (t == Trouble::DirectoryInPlace) {
        ASSERT_EQ(mkdir(file, 0777), 0);
    } else {
        writeBytes(file, good);
        ASSERT_EQ(chmod(file, t == Trouble::NoPermission ? 0000 : 0666), 0);
    }
    ASSERT_EQ(chmod(dir.path().c_str(), t == Trouble::ReadOnlyDirectory ? 0555 : 0777), 0);
}

// Runs body as an ordinary user (root reads and writes whatever it likes) and reports whether
// every check in it held.
void asOrdinaryUser(const std::function<bool()>& body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check failed in the child";
}

// The file is as it was laid: the good bytes, or still a directory.
void expectUntouched(const char* file, const std::vector<uint8_t>& good, Trouble t) {
    if (t == Trouble::DirectoryInPlace) {
        EXPECT_TRUE(std::filesystem::is_directory(file));
    } else {
        chmod(file, 0600);
        EXPECT_EQ(readBytes(file), good);
    }
}

std::vector<uint8_t> imageOf(const TopTen& t) {
    const TopTenImage bytes = encodeTopTen(t);
    return {bytes.begin(), bytes.end()};
}

TopTen goodTable() {
    TopTen t;
    setTopTenDefaults(t);
    for (size_t i = 1; i < TopTenSlots; ++i) {
        t[i] = startingCandidate();
        t[i].name[0] = static_cast<char>('A' + i);
        t[i].score = static_cast<uint32_t>(1000 - i);
    }
    return t;
}

TEST(UnreadableFiles, TheTopTenGoesOnInMemoryAndTheFileStaysAsItWas) {
    for (const TroubleCase& c : kTroubles) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::vector<uint8_t> good = imageOf(goodTable());
        lay(dir, TopTenFilePath, good, c.trouble);
        asOrdinaryUser([&] {
            TopTen table;
            loadTopTen(table);
            // Only a file that opens is read; one that does not leaves the table empty.
            const bool readable = c.trouble == Trouble::ReadOnlyDirectory;
            if (imageOf(table) != (readable ? good : imageOf(TopTen{}))) return false;
            // An insertion goes into the table in memory even when the file will not take it.
            const bool written = !insertTopTen(table, startingCandidate(), 5000).has_value();
            const size_t slot = readable ? 1 : 0;
            return !written && table[slot].score == 5000u;
        });
        expectUntouched(TopTenFilePath, good, c.trouble);
    }
}

TEST(UnreadableFiles, TheSavedHerdLoadsNothingSavesNothingAndTheFileStaysAsItWas) {
    TestWorld saved;
    playGameToLevel(saved, 4, 3);
    const std::vector<uint8_t> good = encodeSaveGame(saved.w);
    for (const TroubleCase& c : kTroubles) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        lay(dir, SaveGamePath, good, c.trouble);
        asOrdinaryUser([&] {
            TestWorld t;
            playGameToLevel(t, 9, 2);
            t.w.beamReach = 40;
            const std::vector<uint8_t> before = encodeSaveGame(t.w);
            loadGame(t.w);
            // A good file that opens loads; otherwise only BeamReach changes.
            const bool readable = c.trouble == Trouble::ReadOnlyDirectory;
            if (encodeSaveGame(t.w) != (readable ? good : before) || t.w.beamReach != 88)
                return false;
            ++t.w.clock;
            return saveGame(t.w).has_value();  // the save is refused
        });
        expectUntouched(SaveGamePath, good, c.trouble);
    }
}

}  // namespace
