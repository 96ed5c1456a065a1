// The per-user game directory of an installed copy: made only when the working directory is not
// a game directory, linked to the installed data, and refused with one clear line.
#include "platform/game_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/diag.h"
#include "shell/entry.h"

namespace {

namespace fs = std::filesystem;

// A scratch root holding an installed tree (usr/games/saucer-range beside
// usr/share/games/saucer-range/{bmp,wav}), a home and a directory to start in.
class UserGameDir : public ::testing::Test {
  protected:
    // The process id and the test's name go into the root's path, so tests running side by side in
    // separate processes do not share a tree. A tree left by an earlier process with the same id
    // is removed first.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("saucer-gamedir-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(data() / "bmp");
        fs::create_directories(data() / "wav");
        fs::create_directories(root_ / "usr/games");
        fs::create_directories(home());
        fs::create_directories(start());
        // Kept before the move below, because TearDown has to step out of the scratch tree before
        // deleting it.
        oldCwd_ = fs::current_path();
        fs::current_path(start());
        setDiagCapture(&errors_);
    }
    // The capture is undone first, since errors_ dies with the fixture and diag must not keep a
    // pointer to it.
    void TearDown() override {
        setDiagCapture(nullptr);
        fs::current_path(oldCwd_);
        fs::remove_all(root_);
    }

  public:
    // The paths are public because the damage functions further down reach them through a plain
    // UserGameDir&, which protected access would refuse.
    fs::path data() const { return root_ / "usr/share/games/saucer-range"; }
    // Nothing is ever created at this path; the tests pass it on only as the place from which the
    // data directory is worked out.
    fs::path exe() const { return root_ / "usr/games/saucer-range"; }
    fs::path home() const { return root_ / "home"; }
    fs::path start() const { return root_ / "start"; }
    fs::path userDir() const { return home() / ".local/share/saucer-range"; }

  protected:
    static mode_t modeOf(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
        // The mask keeps the nine permission bits and drops the file type, so callers can compare
        // with plain octal values.
        return st.st_mode & 0777;
    }

    fs::path root_;
    fs::path oldCwd_;
    std::string errors_;
};

TEST_F(UserGameDir, TheDataLiesUnderThePrefixOfTheProgram) {
    EXPECT_EQ(installedDataDir("/usr/games/saucer-range"), "/usr/share/games/saucer-range");
    EXPECT_EQ(installedDataDir("/tmp/root/usr/local/games/saucer-range"),
              "/tmp/root/usr/local/share/games/saucer-range");
}

TEST_F(UserGameDir, OnlyAbsoluteDataHomesAreTaken) {
    // An empty or relative first value counts as unset and falls back to the home; a trailing
    // slash must not be doubled. With neither value absolute the call fails.
    struct Case {
        const char* xdg;
        const char* home;
        const char* dir;  // nullptr: refused
    } cases[] = {
        {"/x/data", "/h", "/x/data/saucer-range"},
        {"/x/data/", "/h", "/x/data/saucer-range"},
        {nullptr, "/h", "/h/.local/share/saucer-range"},
        {"", "/h", "/h/.local/share/saucer-range"},
        {"relative/data", "/h", "/h/.local/share/saucer-range"},
        {nullptr, nullptr, nullptr},
        {"relative", "also/relative", nullptr},
    };
    for (const Case& c : cases) {
        std::string dir;
        std::string error;
        const bool ok = userGameDir(c.xdg, c.home, dir, error);
        EXPECT_EQ(ok, c.dir != nullptr) << (c.xdg ? c.xdg : "(unset)");
        if (c.dir) {
            EXPECT_EQ(dir, c.dir);
        } else {
            EXPECT_NE(error.find("HOME"), std::string::npos);
        }
    }
}

TEST_F(UserGameDir, AGameDirectoryIsLeftAsItIs) {
    fs::create_directory(start() / "bmp");
    fs::create_directory(start() / "wav");
    ASSERT_TRUE(enterGameDir(exe(), nullptr, home().c_str()));
    EXPECT_EQ(fs::current_path(), start());
    // .local is the topmost directory that the fallback path needs below the home, so its absence
    // shows that nothing was started there.
    EXPECT_FALSE(fs::exists(home() / ".local")) << "nothing is made for a game directory";
    EXPECT_EQ(errors_, "");
}

TEST_F(UserGameDir, AFreshHomeGetsAGameDirectoryLinkedToTheData) {
    ASSERT_TRUE(enterGameDir(exe(), nullptr, home().c_str())) << errors_;
    EXPECT_EQ(fs::current_path(), userDir());
    EXPECT_EQ(fs::read_symlink(userDir() / "bmp"), data() / "bmp");
    EXPECT_EQ(fs::read_symlink(userDir() / "wav"), data() / "wav");
    EXPECT_TRUE(fs::is_directory("bmp")) << "the game's relative paths reach the data";
    // 077 selects the group and other bits: a mode of 0755 would leave 055 here and fail, 0700
    // leaves 0.
    EXPECT_EQ(modeOf(home() / ".local") & 077, 0u) << "the data home is private";
    EXPECT_EQ(modeOf(userDir()) & 0700, 0700u);
    EXPECT_EQ(errors_, "");

    // A second start finds everything in place and changes nothing.
    fs::current_path(start());
    // The temporary stream closes at the end of the statement, so all six bytes are on disk before
    // the second start. A directory made afresh would lose the file, an emptied file would have
    // size 0.
    std::ofstream(userDir() / "topten") << "scores";
    ASSERT_TRUE(enterGameDir(exe(), nullptr, home().c_str()));
    EXPECT_EQ(fs::current_path(), userDir());
    EXPECT_EQ(fs::file_size(userDir() / "topten"), 6u);
}

TEST_F(UserGameDir, XdgDataHomeWinsOverHome) {
    const fs::path xdg = root_ / "xdg";
    ASSERT_TRUE(enterGameDir(exe(), xdg.c_str(), home().c_str())) << errors_;
    EXPECT_EQ(fs::current_path(), xdg / "saucer-range");
    EXPECT_FALSE(fs::exists(home() / ".local"));
}

TEST_F(UserGameDir, LinksOfAnEarlierInstallArePointedAtTheDataButOwnRangesAreKept) {
    fs::create_directories(userDir() / "bmp");  // the player's own range
    std::ofstream(userDir() / "bmp/range.elf") << "own";
    // The target does not exist, so this link dangles: a check that follows links would report
    // nothing here, though the name is taken.
    fs::create_directory_symlink("/nowhere/wav", userDir() / "wav");
    ASSERT_TRUE(enterGameDir(exe(), nullptr, home().c_str())) << errors_;
    // is_symlink looks at the entry itself, so this tells a kept directory from one replaced by a
    // link to the data.
    EXPECT_FALSE(fs::is_symlink(userDir() / "bmp"));
    EXPECT_TRUE(fs::exists(userDir() / "bmp/range.elf"));
    EXPECT_EQ(fs::read_symlink(userDir() / "wav"), data() / "wav");
}

TEST_F(UserGameDir, FailuresSayWhyInOneLineAndStayPut) {
    struct Case {
        const char* name;
        std::function<void(UserGameDir&)> damage;
        const char* says;
    } cases[] = {
        {"no data", [](UserGameDir& t) { fs::remove_all(t.data() / "wav"); }, "no game data"},
        {"a file where the directory goes",
         [](UserGameDir& t) {
             // Only the parents are made, leaving the last name free for a regular file.
             fs::create_directories(t.home() / ".local/share");
             std::ofstream(t.userDir()) << "x";
         },
         "cannot make the directory"},
        {"a file where a link goes",
         [](UserGameDir& t) {
             fs::create_directories(t.userDir());
             std::ofstream(t.userDir() / "bmp") << "x";
         },
         "is in the way"},
    };
    for (const Case& c : cases) {
        // Each case damages the tree, so the home is emptied and the wav directory, which the
        // first case deletes, is put back before the next one.
        fs::remove_all(home());
        fs::create_directories(home());
        fs::create_directories(data() / "wav");
        errors_.clear();
        c.damage(*this);
        EXPECT_FALSE(enterGameDir(exe(), nullptr, home().c_str())) << c.name;
        EXPECT_EQ(fs::current_path(), start()) << c.name;
        EXPECT_NE(errors_.find(c.says), std::string::npos) << c.name << ": " << errors_;
        // rfind from position 0 can match only at the very start, so this tests the prefix; the
        // count after it allows exactly one line.
        EXPECT_EQ(errors_.rfind("saucer-range: ", 0), 0u) << errors_;
        EXPECT_EQ(std::count(errors_.begin(), errors_.end(), '\n'), 1) << errors_;
    }
    errors_.clear();
    EXPECT_FALSE(enterGameDir(exe(), nullptr, nullptr));
    EXPECT_NE(errors_.find("set HOME"), std::string::npos);
}

// A desktop copy started away from any data stops at the game directory; by then SIGTERM and
// SIGINT are already the game's, so a signal while the directory is made is taken by the game.
TEST_F(UserGameDir, TheSignalHandlerIsInPlaceBeforeTheGameDirectoryIsLookedFor) {
    // The run happens in a child because it changes signal handlers and the environment, which
    // would otherwise leak into the other tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Handlers and ignored signals are inherited across fork, so both are set to the default;
        // otherwise an inherited one could pass for the game's own.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        setenv("HOME", home().c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        char name[] = "saucer-range";
        char* argv[] = {name, nullptr};
        const int status = runProgram(1, argv);  // no data beside this program: status 1
        struct sigaction term {};
        struct sigaction interrupt {};
        // A null new action makes sigaction only report the current one.
        sigaction(SIGTERM, nullptr, &term);
        sigaction(SIGINT, nullptr, &interrupt);
        const bool handled = term.sa_handler != SIG_DFL && interrupt.sa_handler != SIG_DFL;
        // _exit skips the exit handlers and the stdio buffers copied from the parent, so test
        // output is not written twice. Status 0 needs both the expected failure and both handlers;
        // anything else gives 3.
        _exit(status == 1 && handled ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so this must hold before WEXITSTATUS
    // is used.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the game directory was looked for before the handler";
}

}  // namespace
