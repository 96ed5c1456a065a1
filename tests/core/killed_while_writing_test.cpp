// A process killed outright (SIGKILL) at random moments while it saves the herd or inserts a
// top-ten score, 200 times each: afterwards the file always loads whole, as one of the contents
// that were written, never a mix, a stub or nothing; and once the next start has tidied up, no
// temporary file is left beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "files/topten_table.h"
#include "live_game.h"
#include "rules/savegame.h"
#include "scratch_dir.h"

namespace {

constexpr int kTrials = 200;
// The child writes content 1, 2, ... up to this; the parent knows every one of them.
constexpr int kContents = 4000;

// File contents as strings: ordered sets of byte vectors trip a false warning of GCC 12.
using Bytes = std::string;

Bytes asText(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The names in the working directory (the scratch directory of the test).
std::vector<std::string> namesHere() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        found.push_back(entry.path().filename().string());
    return found;
}

// The longest pause before a kill: about twenty writes' worth, timed here in a child that makes
// a few of them (a slow disk or an emulated processor makes each write take longer), and at
// least 8 ms. The child leaves the file holding one of the contents written.
long longestPauseNs(const std::function<void(int)>& write) {
    constexpr int kProbes = 5;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        for (int k = 1; k <= kProbes; ++k)
            write(k);
        _exit(0);
    }
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    const auto each = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count() /
                      kProbes;
    return std::max<long>(8'000'000, 20 * static_cast<long>(each));
}

// Runs write(1), write(2), ... in a child, kills it after a random pause, and checks the file
// after every kill. `prepare` lays the file out before each child starts. Returns how many
// different contents the kills left behind.
size_t killWhileWriting(const char* file, const std::function<void()>& prepare,
                        const std::function<void(int)>& write, const std::set<Bytes>& written,
                        const std::function<void()>& checkLoad) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> pauseNs(0, longestPauseNs(write));
    std::set<Bytes> seen;
    size_t leftovers = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        prepare();
        // The child says when it starts writing, so every pause falls among its writes.
        int ready[2];
        if (pipe(ready) != 0) {
            ADD_FAILURE() << "cannot make a pipe";
            break;
        }
        const pid_t child = fork();
        if (child < 0) {
            ADD_FAILURE() << "cannot fork";
            break;
        }
        if (child == 0) {
            close(ready[0]);
            if (::write(ready[1], "w", 1) != 1) _exit(2);
            for (int k = 1; k < kContents; ++k)
                write(k);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char started = 0;
        const bool began = read(ready[0], &started, 1) == 1;
        close(ready[0]);
        const timespec pause{0, pauseNs(random)};
        nanosleep(&pause, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!began) {
            ADD_FAILURE() << "the child did not start";
            break;
        }

        const Bytes now = asText(readBytes(file));
        if (!written.contains(now)) {
            ADD_FAILURE() << "after trial " << trial << " " << file << " holds " << now.size()
                          << " bytes that were never written whole";
            break;
        }
        seen.insert(now);
        checkLoad();

        // What the next start does first: the killed writer's temporary, if any, goes.
        if (namesHere().size() > 1) ++leftovers;
        removeLeftoverTemporaries(file);
        const std::vector<std::string> names = namesHere();
        if (names != std::vector<std::string>{file}) {
            ADD_FAILURE() << "after trial " << trial << " the start left " << names.size()
                          << " names beside " << file;
            break;
        }
    }
    // Only a kill during a write leaves a temporary; some of the kills must have done so for the
    // tidying to be tried.
    EXPECT_GT(leftovers, 0u) << "no kill left a temporary";
    return seen.size();
}

TEST(KilledWhileWriting, TheSavedHerdIsAlwaysAWholeSave) {
    ScratchDir dir;
    TestWorld t;
    playGameToLevel(t, 3, 2);
    // Content k: the world with its clock at k.
    auto contentOf = [&](int k) {
        t.w.clock = static_cast<uint32_t>(k);
        return asText(encodeSaveGame(t.w));
    };
    std::set<Bytes> written;
    for (int k = 0; k < kContents; ++k)
        written.insert(contentOf(k));
    const Bytes first = contentOf(0);
    writeBytes(SaveGamePath, {first.begin(), first.end()});

    TestWorld loaded;
    playGameToLevel(loaded, 3, 2);
    const size_t seen = killWhileWriting(
        SaveGamePath, [] {},
        [&](int k) {
            t.w.clock = static_cast<uint32_t>(k);
            saveGame(t.w);
        },
        written,
        [] {
            TestWorld loaded;
            playGameToLevel(loaded, 3, 2);
            loadGame(loaded.w);
            EXPECT_EQ(encodeSaveGame(loaded.w), readBytes(SaveGamePath)) << "loads whole";
        });
    EXPECT_GE(seen, 3u) << "the kills should land at different points of the run";
}

TEST(KilledWhileWriting, TheTopTenIsAlwaysAWholeTable) {
    ScratchDir dir;
    TopTen table;
    setTopTenDefaults(table);
    // Content k: the table after the scores 1000, 1001, ... 1000 + k - 1 went in.
    std::set<Bytes> written;
    TopTen model = table;
    auto image = [](const TopTen& t) {
        const TopTenImage bytes = encodeTopTen(t);
        return Bytes(bytes.begin(), bytes.end());
    };
    written.insert(image(model));
    for (int k = 1; k < kContents; ++k) {
        model[TopTenSlots - 1] = startingCandidate();
        model[TopTenSlots - 1].score = static_cast<uint32_t>(1000 + k - 1);
        sortTopTen(model);
        written.insert(image(model));
    }
    const Bytes first = image(table);
    writeBytes(TopTenFilePath, {first.begin(), first.end()});

    // Each insertion reads the table afresh: every child starts from the defaults.
    const size_t seen = killWhileWriting(
        TopTenFilePath,
        [&] {
            writeBytes(TopTenFilePath, {first.begin(), first.end()});
        },
        [&](int k) {
            insertTopTen(table, startingCandidate(), static_cast<uint32_t>(1000 + k - 1));
        },
        written,
        [&] {
            TopTen loaded;
            EXPECT_TRUE(loadTopTen(loaded).empty());
            EXPECT_EQ(image(loaded), asText(readBytes(TopTenFilePath))) << "loads whole";
        });
    EXPECT_GE(seen, 3u) << "the kills should land at different points of the run";
}

}  // namespace
