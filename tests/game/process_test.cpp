// The real program as a process: what it does with its standard descriptors, a standard error
// nobody reads, a diagnostic line longer than usual, no display, and no sound device or gamepad.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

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

// Standard error of a run, as a file in the scratch directory.
int errorsFile(const ScratchPlace& scratch) {
    return open((scratch.path() / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                0600);
}

std::string errorsOf(const ScratchPlace& scratch) {
    return fileText((scratch.path() / "errors").string()).value_or("");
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
        std::string pattern = (fs::temp_directory_path() / "saucer-installed-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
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

TEST(Process, WithNoDisplayTheGameSaysSoAndEndsWithStatus1) {
    const struct {
        const char* what;
        std::vector<std::string> env;
    } cases[] = {
        {"nothing names a display", {}},
        // SDL tries every driver, then settles on its off-screen one, which nobody asked for.
        {"the display named cannot be reached", {"DISPLAY=:4711"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchPlace scratch;
        const int errors = errorsFile(scratch);
        ASSERT_GE(errors, 0);
        ProgramStart start;
        start.env = c.env;
        start.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        start.streams = {-2, -2, errors};
        RealProgram program(start);
        close(errors);
        ASSERT_TRUE(program.started());
        const auto status = program.wait(20000);
        ASSERT_TRUE(status) << "the game ran on without a display";
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        const std::string lines = errorsOf(scratch);
        EXPECT_TRUE(lines.ends_with("Cannot open the 320 x 240 screen: no display\n")) << lines;
    }
}

TEST(Process, WithoutASoundDeviceOrAGamepadTheGameSaysOnlyThatItPlaysInSilence) {
    // ALSA finds no card: the default device names one that is not there.
    ScratchPlace scratch;
    const fs::path config = scratch.path() / "asound.conf";
    std::ofstream(config) << "pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n";
    const int errors = errorsFile(scratch);
    ASSERT_GE(errors, 0);
    ProgramStart start;
    start.env = {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + config.string()};
    start.streams = {-2, -2, errors};
    RealProgram program(start);
    close(errors);
    ASSERT_TRUE(program.started());
    // The line comes before the brand picture's wait, which the signal then ends.
    for (int waited = 0; waited < 20000 && errorsOf(scratch).empty(); waited += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    program.signal(SIGTERM);
    const auto status = program.wait();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_TRUE(
        std::regex_match(errorsOf(scratch), std::regex("error initialize audio: [^\n]*\n"
                                                       "caught signal 15\n"
                                                       "Yeehaw, we've been bucked o39ff\n")))
        << errorsOf(scratch);
}

// The names of the process's threads.
std::vector<std::string> threadNames(pid_t pid) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::string name = fileText((task.path() / "comm").string()).value_or("");
        if (!name.empty() && name.back() == '\n') name.pop_back();
        names.push_back(name);
    }
    return names;
}

TEST(Process, AStillScreenLetsTheSoundDeviceRest) {
    // SDL's audio thread mixes while the brand picture's sound plays (under a second); a second
    // of quiet later the picture still waits for a press, and the thread is gone.
    RealProgram program(ProgramStart{});
    ASSERT_TRUE(program.started());
    auto audioThread = [&] {
        const std::vector<std::string> names = threadNames(program.pid());
        return std::any_of(names.begin(), names.end(),
                           [](const std::string& n) { return n.starts_with("SDLAudio"); });
    };
    auto waitFor = [](const std::function<bool()>& done) {
        for (int waited = 0; waited < 8000; waited += 20) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    EXPECT_TRUE(waitFor(audioThread)) << "no audio thread while the sound plays";
    EXPECT_TRUE(waitFor([&] { return !audioThread(); }))
        << "the audio device is still open on the still brand picture";
    EXPECT_FALSE(threadNames(program.pid()).empty()) << "the game has ended";
    program.signal(SIGTERM);
    EXPECT_TRUE(program.wait());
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
    const ScratchPlace scratch;
    const fs::path replay = scratch.path() / "cut.replay";
    std::ofstream(replay, std::ios::binary) << text;
    const fs::path errorsPath = scratch.path() / "errors";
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
