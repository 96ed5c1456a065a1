// The real program as a process: what it does with its standard descriptors, a standard error
// nobody reads, and a diagnostic line longer than usual.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "support/real_program.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecording = "run.replay";

// Starts the program recording a run, lets it reach its first picture, then ends it with
// SIGTERM. Returns the wait status (or -1 when it did not end).
int recordAndTerminate(RealProgram& program) {
    if (!program.waitForText(kRecording, "seed ")) return -1;
    // The signal handler is in place a moment after the recording's header is written.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    program.signal(SIGTERM);
    return program.wait().value_or(-1);
}

TEST(Process, ClosedStandardDescriptorsAreOpenedOnDevNullBeforeAnyFile) {
    const struct {
        const char* what;
        std::array<int, 3> streams;
    } cases[] = {
        {"standard error closed", {-2, -2, -1}},
        {"all three closed", {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramStart start;
        start.args = {"--record", kRecording};
        start.streams = c.streams;
        RealProgram program(start);
        ASSERT_TRUE(program.started());
        const int status = recordAndTerminate(program);
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the signal's way out";
        // The diagnostic lines (the pad, the signal) went nowhere, not into the recording.
        const auto recorded = fileText(fs::path(program.dir()) / kRecording);
        ASSERT_TRUE(recorded);
        EXPECT_TRUE(std::regex_match(*recorded, std::regex("saucer-range replay 1\nseed [0-9]+\n")))
            << *recorded;
    }
}

TEST(Process, AStandardErrorNobodyReadsDoesNotEndTheGame) {
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    close(pipeEnds[0]);  // the reader has gone before the first line
    ProgramStart start;
    start.args = {"--record", kRecording};
    start.streams = {-2, -2, pipeEnds[1]};
    RealProgram program(start);
    close(pipeEnds[1]);
    ASSERT_TRUE(program.started());
    const int status = recordAndTerminate(program);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// An installed copy in a scratch tree: the program in games/, its data in
// share/games/saucer-range (links to the generated data), and a directory "elsewhere" to start
// it in.
class InstalledCopy {
  public:
    InstalledCopy() {
        char pattern[] = "/tmp/saucer-installed-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        root_ = pattern;
        fs::create_directories(root_ / "games");
        fs::create_directories(root_ / "share/games/saucer-range");
        fs::create_directories(root_ / "elsewhere");
        fs::copy_file(SAUCER_PROGRAM, program());
        for (const char* data : {"bmp", "wav"})
            fs::create_directory_symlink(fs::path(SAUCER_GAME_DIR) / data,
                                         root_ / "share/games/saucer-range" / data);
    }
    ~InstalledCopy() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    InstalledCopy(const InstalledCopy&) = delete;
    InstalledCopy& operator=(const InstalledCopy&) = delete;

    const fs::path& root() const { return root_; }
    fs::path program() const { return root_ / "games/saucer-range"; }
    fs::path elsewhere() const { return root_ / "elsewhere"; }

  private:
    fs::path root_;
};

TEST(Process, ADiagnosticLineOfThousandsOfCharactersIsWrittenWhole) {
    // An installed copy started where there is no game data makes its own game directory under
    // XDG_DATA_HOME: here a path of about 1,200 characters through a plain file, which cannot be
    // made.
    const InstalledCopy installed;
    fs::path deep = installed.root();
    for (char c : std::string("abcde"))
        deep /= std::string(220, c);
    fs::create_directories(deep);
    std::ofstream(deep / "plain-file") << "not a directory";
    ErrorLog log;
    ProgramStart start;
    start.program = installed.program().string();
    start.dir = installed.elsewhere().string();
    start.env = {"XDG_DATA_HOME=" + (deep / "plain-file/data").string()};
    start.streams = {-2, -2, log.fd()};
    RealProgram program(start);
    ASSERT_TRUE(program.started());
    const auto status = program.wait();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    const std::string expected = "saucer-range: cannot make the directory " +
                                 (deep / "plain-file").string() +
                                 ": something that is not a directory is in its place\n";
    EXPECT_GT(expected.size(), 1100u);
    EXPECT_EQ(log.text(), expected);
}

TEST(Process, AnInstalledCopyStartedBesideABmpFolderAloneUsesItsOwnGameDirectory) {
    // mkdir bmp; /usr/games/saucer-range: a folder of pictures is no game directory without
    // wav/ beside it (it stopped with "error reading wav/racket.elf").
    const InstalledCopy installed;
    fs::create_directory(installed.elsewhere() / "bmp");
    const std::string kept = std::string(SAUCER_GOLDEN_DIR) + "/menus-saves-loads";
    ErrorLog log;
    ProgramStart start;
    start.program = installed.program().string();
    start.dir = installed.elsewhere().string();
    start.args = {"--verify", kept + ".replay", kept + ".digests"};
    start.env = {"XDG_DATA_HOME=" + (installed.root() / "data").string()};
    start.streams = {-2, -2, log.fd()};
    RealProgram program(start);
    ASSERT_TRUE(program.started());
    const auto status = program.wait();
    ASSERT_TRUE(status && WIFEXITED(*status)) << log.text();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << log.text();
    EXPECT_TRUE(fs::is_symlink(installed.root() / "data/saucer-range/wav"));
    EXPECT_TRUE(fs::is_empty(installed.elsewhere() / "bmp"));
}

TEST(Process, ARecordingCutMidLineIsPlayedUpToWhereItStops) {
    // A kept recording cut in the middle of its tenth event line, as a full disk leaves it.
    const fs::path golden =
        fs::absolute(fs::path(__FILE__).parent_path().parent_path() / "golden/abduction.replay");
    std::string text = fileText(golden.string()).value_or("");
    size_t cut = 0;
    for (int line = 0; line < 11; ++line)
        cut = text.find('\n', cut) + 1;
    text.resize(cut + 6);
    char pattern[] = "/tmp/saucer-cut-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path replay = fs::path(pattern) / "cut.replay";
    std::ofstream(replay, std::ios::binary) << text;
    const fs::path errorsPath = fs::path(pattern) / "errors";
    const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(errors, 0);

    ProgramStart start;
    start.args = {"--replay", replay.string()};
    start.streams = {-2, -2, errors};
    RealProgram program(start);
    close(errors);
    ASSERT_TRUE(program.started());
    const std::string line =
        replay.string() + ":12: the recording stops mid-line; the 9 events before it are played\n";
    EXPECT_TRUE(program.waitForText(errorsPath.string(), line))
        << fileText(errorsPath.string()).value_or("");
    // It plays on (the pad takes over once the events run out) until it is told to end.
    program.signal(SIGTERM);
    const auto status = program.wait();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    fs::remove_all(pattern);
}

TEST(Process, AFileSizeLimitFailsTheRecordingWithOneLine) {
    // sh -c 'ulimit -f 0; exec saucer-range --record run.replay': the header's write crosses the
    // limit, which must fail it (EFBIG), not end the game by SIGXFSZ.
    ErrorLog log;
    ProgramStart start;
    start.program = "/bin/sh";
    start.args = {"-c", "ulimit -f 0 && exec \"$0\" --record run.replay", SAUCER_PROGRAM};
    start.streams = {-2, -2, log.fd()};
    RealProgram program(start);
    ASSERT_TRUE(program.started());
    const auto status = program.wait();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_EQ(log.text(), "saucer-range: cannot write run.replay: File too large\n");
}

TEST(Process, AVerifiedRunWhoseRecordingRunsOutEndsNamingTheCheckNotReached) {
    // head -5 abduction.replay >short.replay; saucer-range --verify short.replay
    // abduction.digests: after its three events the game's first loop pass waits for a button
    // that no recording will press; with only its header, start-up waits at the brand picture.
    // The run ends there, not when someone kills it.
    const struct {
        int lines;
        const char* says;
    } cases[] = {
        {5,
         "verify: the recording ran out after poll 122; pass 1 waits for input that will not "
         "come, so the check at pass 100 was not reached\n"},
        {2,
         "verify: the recording ran out after poll 0; start-up waits for input that will not "
         "come, so the check at pass 100 was not reached\n"},
    };
    const std::string golden = std::string(SAUCER_GOLDEN_DIR) + "/abduction";
    const std::string text = fileText(golden + ".replay").value_or("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        size_t cut = 0;
        for (int line = 0; line < c.lines; ++line)
            cut = text.find('\n', cut) + 1;
        ErrorLog log;
        ProgramStart start;
        start.args = {"--verify", "short.replay", golden + ".digests"};
        start.streams = {-2, -2, log.fd()};
        start.prepare = [&](const std::string& dir) {
            std::ofstream(dir + "/short.replay", std::ios::binary) << text.substr(0, cut);
        };
        RealProgram program(start);
        ASSERT_TRUE(program.started());
        const auto status = program.wait(30000);
        if (!status) {
            ADD_FAILURE() << "still running after 30 s:\n" << log.text();
            continue;
        }
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        EXPECT_TRUE(log.text().ends_with(c.says)) << log.text();
    }
}

}  // namespace
