// Two or more copies of the game in one directory, each entering scores into the one `topten`:
// every score that qualifies is kept, however the entries fall, because each entry is made under
// the file's lock into the table as the file holds it then.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "files/topten_table.h"
#include "scratch_dir.h"

namespace {

// A copy of the game in a child process: it loads the table as it starts, waits for a byte on
// `go`, then enters `scores` one after another. Returns its process id.
pid_t startCopy(const std::vector<uint32_t>& scores, int loaded, int go) {
    const pid_t child = fork();
    if (child != 0) return child;
    TopTen table;
    loadTopTen(table);
    char byte = 'l';
    if (write(loaded, &byte, 1) != 1 || read(go, &byte, 1) != 1) _exit(2);
    for (uint32_t score : scores) {
        if (!insertTopTen(table, startingCandidate(), score).lines.empty()) _exit(1);
    }
    _exit(0);
}

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() {
        if (pipe(fd) != 0) ADD_FAILURE() << "no pipe";
    }
    ~Pipe() {
        close(fd[0]);
        close(fd[1]);
    }
    void send(int bytes) {
        for (int i = 0; i < bytes; ++i)
            EXPECT_EQ(write(fd[1], "g", 1), 1);
    }
    void receive(int bytes) {
        char c = 0;
        for (int i = 0; i < bytes; ++i)
            EXPECT_EQ(read(fd[0], &c, 1), 1);
    }
};

void expectEnded(pid_t child) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an entry was not written";
}

std::multiset<uint32_t> scoresInFile() {
    TopTen table;
    EXPECT_TRUE(loadTopTen(table).empty());
    std::multiset<uint32_t> scores;
    for (const ScoreEntry& e : table)
        if (e.score != 0) scores.insert(e.score);
    return scores;
}

TEST(TwoCopies, BothStartedThenEachEntersAScoreAndBothAreKept) {
    ScratchDir dir;
    Pipe loaded;
    Pipe goFirst;
    Pipe goSecond;
    // Both copies have read the table (the defaults) before either enters its score.
    const pid_t first = startCopy({5000}, loaded.fd[1], goFirst.fd[0]);
    const pid_t second = startCopy({7000}, loaded.fd[1], goSecond.fd[0]);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    loaded.receive(2);
    goFirst.send(1);
    expectEnded(first);
    goSecond.send(1);
    expectEnded(second);
    EXPECT_EQ(scoresInFile(), (std::multiset<uint32_t>{900000, 7000, 5000}));
}

TEST(TwoCopies, EntriesMadeAtTheSameMomentAreAllKept) {
    ScratchDir dir;
    // Three copies, three entries each: nine scores and the default fill the ten slots. Twenty
    // rounds, each from no file, so that the entries fall in many different orders.
    std::multiset<uint32_t> expected{900000};
    std::vector<std::vector<uint32_t>> scoresOf(3);
    for (uint32_t copy = 0; copy < 3; ++copy) {
        for (uint32_t k = 0; k < 3; ++k) {
            scoresOf[copy].push_back(1000 + 10 * copy + k);
            expected.insert(scoresOf[copy].back());
        }
    }
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        unlink(TopTenFilePath);
        Pipe loaded;
        Pipe go;
        std::vector<pid_t> copies;
        for (const std::vector<uint32_t>& scores : scoresOf) {
            copies.push_back(startCopy(scores, loaded.fd[1], go.fd[0]));
            ASSERT_GT(copies.back(), 0);
        }
        loaded.receive(3);
        go.send(3);
        for (pid_t copy : copies)
            expectEnded(copy);
        EXPECT_EQ(scoresInFile(), expected) << "round " << round;
    }
}

}  // namespace
