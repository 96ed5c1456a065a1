// The score files on the real program, with a finished game played into them: a run recorded on
// the harness (LOAD SAVED HERD of a herd whose Guy is being carried off, SAVE THIS HERD,
// CONTINUE, the abduction's pictures, the name entry confirmed with A) is played by the program
// with --verify, at full speed, in a game directory laid out for each case.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/topten_table.h"
#include "platform/replay.h"
#include "rules/savegame.h"
#include "shell/kept_runs.h"
#include "support/harness.h"
#include "support/real_program.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSavedScore = 2360000;

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

TopTen tableIn(const fs::path& path) {
    std::vector<uint8_t> bytes = bytesOf(path);
    bytes.resize(TopTenFileBytes);
    return decodeTopTen(std::span<const uint8_t, TopTenFileBytes>(bytes.data(), TopTenFileBytes));
}

// The finished game, recorded once for every case.
struct FinishedGame {
    fs::path replay;
    fs::path digests;
    std::vector<uint8_t> herd;  // the saved herd it loads
    uint32_t score = 0;         // the score it offers to the table
};

// Records the run on the harness in `dir`. The digests hold its passes only: too few for a
// check of the world, so --verify plays them and ends with status 0.
FinishedGame recordFinishedGame(const fs::path& dir) {
    FinishedGame run{dir / "finished.replay", dir / "finished.digests", {}, 0};
    HarnessOptions options;
    options.seed = 7;
    Harness h(options);
    ReplayWriter writer;
    std::string error;
    EXPECT_TRUE(writer.open(run.replay.string(), options.seed, error)) << error;
    recordInto(&writer);
    int passes = 0;
    const auto pass = [&] {
        ++passes;
        return h.runPasses(1);
    };
    World& w = h.world();
    bool played = h.startUpToMenu();
    if (played) {
        // A herd whose Guy is carried off in the first frame after it is continued.
        const Guy before = w.guy;
        w.guy.status = GuyStatus::CarriedOff;
        w.guy.statusTimer = 1;
        w.guy.level = 1;
        w.guy.score = kSavedScore;
        run.herd = encodeSaveGame(w);
        w.guy = before;
        writeFile(SaveGamePath, run.herd);
        h.menuPresses({Pad::B});  // the main menu's first item: the herd menu
        played = pass() && w.gameState == GameState::HerdMenu;
        h.menuPresses({Pad::Down, Pad::B});  // LOAD SAVED HERD
        played = played && pass() && w.guy.score == kSavedScore + 1;
        h.menuPresses({Pad::Up, Pad::B});  // SAVE THIS HERD
        played = played && pass();
        h.menuPresses({Pad::B});  // CONTINUE
        played = played && pass() && w.gameState == GameState::Play;
        // The pictures of the abduction and the name entry each take an A.
        for (uint32_t t = h.now() + 1000; t < h.now() + 20000; t += 1000)
            h.tap(Pad::A, t);
        run.score = kSavedScore + 3;
        while (played && w.gameState != GameState::MainMenu && passes < 20)
            played = pass();
        played = played && h.game().scores.topTen[0].score == run.score;
    }
    recordInto(nullptr);
    EXPECT_TRUE(played) << "the run did not play out as scripted: state " << w.gameState << "\n"
                        << h.errors();
    EXPECT_TRUE(
        writeKeptRun(run.digests.string(), KeptRun{dataFingerprint(SAUCER_GAME_DIR), passes, {}}));
    return run;
}

class ScoreFilesProgram : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "saucer-finished-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        runDir_ = pattern;
        run_ = recordFinishedGame(runDir_);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(runDir_, ignored);
    }

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "saucer-program-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directory_symlink(fs::path(SAUCER_GAME_DIR) / "bmp", dir / "bmp");
        fs::create_directory_symlink(fs::path(SAUCER_GAME_DIR) / "wav", dir / "wav");
        writeFile(dir / SaveGamePath, run_.herd);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Starts the program in the game directory, its standard error into errors.txt there.
    std::unique_ptr<RealProgram> start(std::vector<std::string> args) {
        const int errors = open((dir / "errors.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        EXPECT_GE(errors, 0);
        ProgramStart how;
        how.args = std::move(args);
        how.dir = dir.string();
        how.streams = {-2, -2, errors};
        auto program = std::make_unique<RealProgram>(how);
        close(errors);
        return program;
    }

    // Plays the finished game; returns the program's wait status.
    int playFinishedGame() {
        auto program = start({"--verify", run_.replay.string(), run_.digests.string()});
        return program->wait(60000).value_or(-1);
    }

    std::string errors() { return fileText(dir / "errors.txt").value_or(""); }

    fs::path dir;
    static inline fs::path runDir_;
    static inline FinishedGame run_;
};

// Repro: head -c 300 /dev/urandom >>topten; ln topten other-name; truncate -s 700 savegame;
// finish a game whose score enters the table, saving the herd on the way.
TEST_F(ScoreFilesProgram, WritesKeepTheFilesTailsAndATablesSecondName) {
    TopTen defaults;
    setTopTenDefaults(defaults);
    const TopTenImage image = encodeTopTen(defaults);
    std::vector<uint8_t> table(image.begin(), image.end());
    table.resize(300, 0x5A);
    writeFile(dir / TopTenFilePath, table);
    ASSERT_EQ(link((dir / TopTenFilePath).c_str(), (dir / "other-name").c_str()), 0);
    std::vector<uint8_t> herd = run_.herd;
    herd.resize(700, 0xEE);
    writeFile(dir / SaveGamePath, herd);

    const int status = playFinishedGame();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << errors();

    const std::vector<uint8_t> written = bytesOf(dir / TopTenFilePath);
    ASSERT_EQ(written.size(), 300u);
    EXPECT_EQ(tableIn(dir / TopTenFilePath)[0].score, run_.score);
    EXPECT_EQ(std::vector<uint8_t>(written.begin() + 200, written.end()),
              std::vector<uint8_t>(100, 0x5A));
    EXPECT_EQ(bytesOf(dir / "other-name"), written) << "the second name keeps the one table";
    const std::vector<uint8_t> saved = bytesOf(dir / SaveGamePath);
    ASSERT_EQ(saved.size(), 700u);
    EXPECT_NE(std::vector<uint8_t>(saved.begin(), saved.begin() + 550),
              std::vector<uint8_t>(herd.begin(), herd.begin() + 550))
        << "the herd was saved";
    EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 550, saved.end()),
              std::vector<uint8_t>(150, 0xEE));
}

// Repro: flock topten sleep 600 & finish a game whose score enters the table, then start again.
// Another program holds the table's lock past the wait: the score is kept, said so in one line,
// and written by the next start.
TEST_F(ScoreFilesProgram, AScoreLockedOutIsKeptAndWrittenByTheNextStart) {
    TopTen defaults;
    setTopTenDefaults(defaults);
    const TopTenImage image = encodeTopTen(defaults);
    writeFile(dir / TopTenFilePath, {image.begin(), image.end()});
    const int other = open((dir / TopTenFilePath).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    const int status = playFinishedGame();
    close(other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << errors();
    EXPECT_NE(errors().find("topten is locked by another program; the score is kept and written "
                            "later\n"),
              std::string::npos)
        << errors();
    EXPECT_EQ(errors().find("Resource temporarily unavailable"), std::string::npos) << errors();
    EXPECT_EQ(tableIn(dir / TopTenFilePath)[0].score, 900000u) << "the locked table is untouched";

    auto next = start({});
    for (int waited = 0; waited < 30000 && tableIn(dir / TopTenFilePath)[0].score != run_.score;
         waited += 20)
        usleep(20000);
    next->signal(SIGTERM);
    next->wait();
    EXPECT_EQ(tableIn(dir / TopTenFilePath)[0].score, run_.score) << errors();
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".kept."), std::string::npos)
            << entry.path();
}

// Repro: mkdir savegame; ./saucer-range, then LOAD SAVED HERD.
// A saved herd that cannot be read loads nothing, and says so in one line.
TEST_F(ScoreFilesProgram, ASavedHerdThatCannotBeReadIsSaidToInOneLine) {
    fs::remove(dir / SaveGamePath);
    fs::create_directory(dir / SaveGamePath);
    playFinishedGame();
    EXPECT_NE(errors().find("Cannot load the herd: savegame: cannot read: not a regular file\n"),
              std::string::npos)
        << errors();
    EXPECT_TRUE(fs::is_directory(dir / SaveGamePath));
}

}  // namespace
