// The score files on the real program, with a finished game played into them: a run recorded on
// the harness (LOAD SAVED HERD of a herd whose Guy is being carried off, SAVE THIS HERD,
// CONTINUE, the abduction's pictures, the name entry confirmed with A) is played by the program
// with --verify, at full speed, in a game directory laid out for each case.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Two players of one group sharing a game directory, as the README sets it up, and a third user
// of no group of theirs.
constexpr uid_t kPlayer = 65534;
constexpr uid_t kCoPlayer = 65533;
constexpr gid_t kGroup = 60;
constexpr uid_t kOutsider = 65532;

// Text that stands for a player's private file, and a piece of it to look for elsewhere.
std::vector<uint8_t> secretText(std::size_t lines) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i)
        text += "password=hunter2\napi_token=c0ffee\n";
    return {text.begin(), text.end()};
}
constexpr std::string_view kSecretPiece = "hunter2";

// Whether any regular file in `dir` (links not followed) holds `text`.
bool anyFileHolds(const fs::path& dir, std::string_view text) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.is_symlink()) continue;
        const std::vector<uint8_t> bytes = bytesOf(entry.path());
        if (std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end())
            return true;
    }
    return false;
}

class ScoreFilesProgram : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "saucer-finished-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        runDir_ = pattern;
        run_ = recordFinishedGame(runDir_);
        // The program, its data and the run where a player of another user id reaches them: the
        // build tree may lie in a directory that only its owner may enter.
        game_ = runDir_ / "game";
        fs::create_directory(game_);
        fs::copy(SAUCER_PROGRAM, game_ / "saucer-range");
        for (const char* sub : {"bmp", "wav"})
            fs::copy(fs::path(SAUCER_GAME_DIR) / sub, game_ / sub, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(runDir_))
            fs::permissions(entry.path(), fs::perms::others_read | fs::perms::group_read,
                            fs::perm_options::add);
        fs::permissions(runDir_, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(runDir_, ignored);
    }

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "saucer-program-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        layOut(dir);
    }

    // A game directory: the data linked in and the saved herd of the finished game.
    static void layOut(const fs::path& where) {
        fs::create_directory_symlink(game_ / "bmp", where / "bmp");
        fs::create_directory_symlink(game_ / "wav", where / "wav");
        writeFile(where / SaveGamePath, run_.herd);
    }

    static bool canPlayAsOthers() { return geteuid() == 0 && access(kSetpriv, X_OK) == 0; }

    // The README's shared game directory (set-group-ID, group-writable), where the default table
    // and the saved herd are the player's.
    void shareTheDirectory() {
        ASSERT_EQ(chown(dir.c_str(), 0, kGroup), 0);
        ASSERT_EQ(chmod(dir.c_str(), 02775), 0);
        TopTen defaults;
        setTopTenDefaults(defaults);
        const TopTenImage image = encodeTopTen(defaults);
        writeFile(dir / TopTenFilePath, {image.begin(), image.end()});
        for (const char* file : {TopTenFilePath, SaveGamePath}) {
            ASSERT_EQ(chown((dir / file).c_str(), kPlayer, kGroup), 0);
            ASSERT_EQ(chmod((dir / file).c_str(), 0660), 0);
        }
    }

    // A private file of the player's, in a home of the player's alone.
    fs::path privateFile(const char* name, const std::vector<uint8_t>& bytes) {
        const fs::path home = dir.parent_path() / (dir.filename().string() + "-home");
        fs::create_directory(home);
        EXPECT_EQ(chown(home.c_str(), kPlayer, kGroup), 0);
        EXPECT_EQ(chmod(home.c_str(), 0700), 0);
        homes_.push_back(home);
        writeFile(home / name, bytes);
        EXPECT_EQ(chown((home / name).c_str(), kPlayer, kGroup), 0);
        EXPECT_EQ(chmod((home / name).c_str(), 0600), 0);
        return home / name;
    }

    // Puts a symbolic link to `target` at `name` in the game directory, as the co-player.
    void plantLink(const fs::path& target, const std::string& name) {
        ASSERT_EQ(symlink(target.c_str(), (dir / name).c_str()), 0);
        ASSERT_EQ(lchown((dir / name).c_str(), kCoPlayer, kGroup), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        for (const fs::path& home : homes_)
            fs::remove_all(home, ignored);
    }

    // Starts the program (or `program` with `args`) in the game directory (or `runIn`), its
    // standard error into errors.txt in the game directory.
    std::unique_ptr<RealProgram> start(std::vector<std::string> args, const fs::path& runIn = {},
                                       const std::string& program = {}) {
        const int errors = open((dir / "errors.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        EXPECT_GE(errors, 0);
        ProgramStart how;
        how.args = std::move(args);
        how.dir = runIn.empty() ? dir.string() : runIn.string();
        how.streams = {-2, -2, errors};
        how.program = program;
        auto started = std::make_unique<RealProgram>(how);
        close(errors);
        return started;
    }

    // Starts the copied program as the user `uid` of the group `gid` alone.
    std::unique_ptr<RealProgram> startAs(uid_t uid, gid_t gid, std::vector<std::string> args) {
        const std::vector<std::string> as{"--reuid=" + std::to_string(uid),
                                          "--regid=" + std::to_string(gid), "--clear-groups",
                                          (game_ / "saucer-range").string()};
        args.insert(args.begin(), as.begin(), as.end());
        return start(std::move(args), {}, kSetpriv);
    }

    static std::vector<std::string> finishedGameArgs() {
        return {"--verify", run_.replay.string(), run_.digests.string()};
    }

    // Plays the finished game; returns the program's wait status.
    int playFinishedGame(const fs::path& runIn = {}) {
        return start(finishedGameArgs(), runIn)->wait(60000).value_or(-1);
    }

    int playFinishedGameAs(uid_t uid, gid_t gid) {
        return startAs(uid, gid, finishedGameArgs())->wait(60000).value_or(-1);
    }

    // Lets the started game run until (at most 30 s) the table's first score is `score`, then
    // ends it.
    void runUntilFirstScore(std::unique_ptr<RealProgram> program, uint32_t score) {
        for (int waited = 0; waited < 30000 && tableIn(dir / TopTenFilePath)[0].score != score;
             waited += 20)
            usleep(20000);
        program->signal(SIGTERM);
        program->wait();
    }

    // Takes the table's lock as another program would; closing the descriptor lets go.
    int holdTheTablesLock() {
        const int fd = open((dir / TopTenFilePath).c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(flock(fd, LOCK_EX), 0);
        return fd;
    }

    bool saidTheScoreIsKept() {
        return errors().find(
                   "topten is locked by another program; the score is kept and "
                   "written later\n") != std::string::npos;
    }

    std::string errors() { return fileText(dir / "errors.txt").value_or(""); }

    static constexpr const char* kSetpriv = "/usr/bin/setpriv";
    static constexpr const char* kNeedsRoot = "needs root and setpriv to play as two players";

    fs::path dir;
    std::vector<fs::path> homes_;
    static inline fs::path runDir_;
    static inline fs::path game_;
    static inline FinishedGame run_;
};

bool exitedWell(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
    ASSERT_TRUE(exitedWell(status)) << status << "\n" << errors();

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
    const int other = holdTheTablesLock();
    const int status = playFinishedGame();
    close(other);
    ASSERT_TRUE(exitedWell(status)) << status << "\n" << errors();
    EXPECT_TRUE(saidTheScoreIsKept()) << errors();
    EXPECT_EQ(errors().find("Resource temporarily unavailable"), std::string::npos) << errors();
    EXPECT_EQ(tableIn(dir / TopTenFilePath)[0].score, 900000u) << "the locked table is untouched";

    runUntilFirstScore(start({}), run_.score);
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

// Repro, in the shared game directory: flock topten sleep 600 & (another program); once the
// player's game has started, ln -s ~player/secret topten.kept.PID (as a co-player); the player
// finishes a game, then starts again with the table free.
// The score is kept under a name of the game's own and entered at the next start; the private
// file is neither read nor written through the link.
TEST_F(ScoreFilesProgram, AKeptScoreIsNeverWrittenThroughALinkAnotherPlayerPutInItsPlace) {
    if (!canPlayAsOthers()) GTEST_SKIP() << kNeedsRoot;
    shareTheDirectory();
    const std::vector<uint8_t> secret = secretText(2000);
    const fs::path privatePath = privateFile("secret", secret);
    const int other = holdTheTablesLock();
    auto game = startAs(kPlayer, kGroup, finishedGameArgs());
    const std::string planted = "topten.kept." + std::to_string(game->pid());
    plantLink(privatePath, planted);
    const int status = game->wait(60000).value_or(-1);
    close(other);
    ASSERT_TRUE(exitedWell(status)) << status << "\n" << errors();
    EXPECT_TRUE(saidTheScoreIsKept()) << errors();
    EXPECT_EQ(bytesOf(privatePath), secret);

    runUntilFirstScore(startAs(kPlayer, kGroup, {}), run_.score);
    EXPECT_EQ(tableIn(dir / TopTenFilePath)[0].score, run_.score) << errors();
    EXPECT_NE(errors().find(planted +
                            " is a symbolic link, not a file of the game's own: it is left alone"),
              std::string::npos)
        << errors();
    EXPECT_TRUE(fs::is_symlink(dir / planted));
    EXPECT_EQ(bytesOf(privatePath), secret);
    EXPECT_FALSE(anyFileHolds(dir, kSecretPiece));
}

// Repro, in the shared game directory: ln -sf ~player/secret savegame (as a co-player); the
// player loads the herd, saves it and finishes the game.
// Neither the load nor the save goes through the planted link; each says so in one line.
TEST_F(ScoreFilesProgram, ASavedHerdLinkAnotherPlayerPutThereIsNeitherReadNorWritten) {
    if (!canPlayAsOthers()) GTEST_SKIP() << kNeedsRoot;
    shareTheDirectory();
    const std::vector<uint8_t> secret = secretText(40);
    const fs::path privatePath = privateFile("secret", secret);
    struct stat before {};
    ASSERT_EQ(stat(privatePath.c_str(), &before), 0);
    fs::remove(dir / SaveGamePath);
    plantLink(privatePath, SaveGamePath);

    const int status = playFinishedGameAs(kPlayer, kGroup);
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << errors();
    const std::string why = "a symbolic link another user made in a shared directory, not followed";
    EXPECT_NE(errors().find("Cannot load the herd: savegame: cannot read: " + why + "\n"),
              std::string::npos)
        << errors();
    EXPECT_NE(errors().find("Cannot save the herd: savegame: cannot write: " + why + "\n"),
              std::string::npos)
        << errors();
    struct stat after {};
    ASSERT_EQ(stat(privatePath.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(bytesOf(privatePath), secret);
    EXPECT_EQ(fs::read_symlink(dir / SaveGamePath), privatePath);
    EXPECT_FALSE(anyFileHolds(dir, kSecretPiece));
}

// Repro: mount -t tmpfs -o size=256k tmpfs GAME_DIR; fill it (cat /dev/zero >GAME_DIR/filler);
// finish a game whose score enters the table, saving the herd on the way.
// No temporary has room; the table and the herd are written over their old bytes.
TEST_F(ScoreFilesProgram, AFullDiskStillTakesTheScoreAndTheHerd) {
    const fs::path full = dir / "full";
    fs::create_directory(full);
    if (mount("tmpfs", full.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "): a full disk needs root and a system that lets it mount";
    struct Unmount {
        fs::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{full};
    layOut(full);
    TopTen defaults;
    setTopTenDefaults(defaults);
    const TopTenImage image = encodeTopTen(defaults);
    writeFile(full / TopTenFilePath, {image.begin(), image.end()});
    {
        const int filler = open((full / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(filler, 0);
        const std::vector<uint8_t> chunk(4096, 0);
        while (write(filler, chunk.data(), chunk.size()) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        close(filler);
    }

    const int status = playFinishedGame(full);
    ASSERT_TRUE(exitedWell(status)) << status << "\n" << errors();
    EXPECT_EQ(tableIn(full / TopTenFilePath)[0].score, run_.score) << errors();
    EXPECT_EQ(bytesOf(full / TopTenFilePath).size(), TopTenFileBytes);
    EXPECT_NE(bytesOf(full / SaveGamePath), run_.herd) << "the herd was saved";
    EXPECT_EQ(bytesOf(full / SaveGamePath).size(), run_.herd.size());
    EXPECT_EQ(errors().find("Cannot"), std::string::npos) << errors();
    for (const auto& entry : fs::directory_iterator(full))
        EXPECT_EQ(entry.path().filename().string().find(".new."), std::string::npos)
            << entry.path();
}

// Repro, in the shared game directory: setfacl -m u:OUTSIDER:rw topten, for a player of no group
// of the table's; the table's owner finishes a game, then the outsider does.
// The owner's score is written over the table, which keeps its ACL, and the outsider's follows.
TEST_F(ScoreFilesProgram, AnAccessAclOnTheTableOutlivesItsOwnersScore) {
    if (!canPlayAsOthers()) GTEST_SKIP() << kNeedsRoot;
    shareTheDirectory();
    ASSERT_EQ(chmod((dir / SaveGamePath).c_str(), 0666), 0);
    const std::string table = (dir / TopTenFilePath).string();
    const std::string entry = "user:" + std::to_string(kOutsider) + ":rw-";
    ASSERT_EQ(std::system(("setfacl -m u:" + std::to_string(kOutsider) + ":rw " + table).c_str()),
              0);
    const auto acl = [&] {
        std::string text;
        FILE* out = popen(("getfacl -cn " + table + " 2>&1").c_str(), "r");
        for (int c; out != nullptr && (c = fgetc(out)) != EOF;)
            text += static_cast<char>(c);
        if (out != nullptr) pclose(out);
        return text;
    };
    ASSERT_NE(acl().find(entry), std::string::npos) << acl();

    int status = playFinishedGameAs(kPlayer, kGroup);
    ASSERT_TRUE(exitedWell(status)) << status << "\n" << errors();
    EXPECT_EQ(tableIn(dir / TopTenFilePath)[0].score, run_.score) << errors();
    EXPECT_NE(acl().find(entry), std::string::npos) << acl();

    writeFile(dir / SaveGamePath, run_.herd);
    status = playFinishedGameAs(kOutsider, kOutsider);
    ASSERT_TRUE(exitedWell(status)) << status << "\n" << errors();
    const TopTen after = tableIn(dir / TopTenFilePath);
    EXPECT_EQ(after[0].score, run_.score);
    EXPECT_EQ(after[1].score, run_.score) << "the outsider's score\n" << errors();
    EXPECT_EQ(errors().find("Permission denied"), std::string::npos) << errors();
}

}  // namespace
