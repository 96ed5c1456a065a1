// The desktop options of the program's entry.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "shell/entry.h"
#include "support/real_program.h"

namespace {

// Runs the entry with these options; returns its status and what it wrote to standard error.
int run(std::vector<std::string> args, std::string* errors = nullptr) {
    args.insert(args.begin(), "saucer-range");
    // These pointers lead into the strings of args, so the program name must be inserted before
    // they are taken, and args must outlive the call.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStderr();
    // Standard output is captured only to keep the help and version text out of the test's own
    // output; it is dropped below.
    testing::internal::CaptureStdout();
    const int status = runProgram(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    if (errors) *errors = err;
    return status;
}

TEST(Entry, HelpAndVersionExitZero) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"-h"}), 0);
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(run({"--scale", "2", "--fullscreen", "-h"}), 0) << "options before the help";
}

// Status 2 marks a refused command line, as against 0 for help and version. The rows with --help
// or --version show that the whole line is checked before either is answered.
TEST(Entry, BadOptionsSayWhatIsWrongInOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--record"}, "missing the file after --record"},
        {{"--replay"}, "missing the file after --replay"},
        {{"--scale"}, "missing the scale after --scale"},
        {{"--scale", "9"}, "from 1 to 8, not 9"},
        {{"--scale", "0"}, "from 1 to 8, not 0"},
        {{"--scale", "3x"}, "from 1 to 8, not 3x"},
        {{"--record", "a", "--replay", "b"}, "--replay cannot go with --record"},
        // A bad option is refused wherever the help stands.
        {{"--help", "--bogus"}, "unknown option --bogus"},
        {{"--bogus", "--help"}, "unknown option --bogus"},
        {{"--version", "--scale", "9"}, "from 1 to 8, not 9"},
        {{"-h", "--window", "--window"}, "--window is given twice"},
    };
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_EQ(run(c.args, &errors), 2) << c.args[0];
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        // The first newline must also be the last character, so the message is exactly one line.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    }
}

// The text itself is judged, not just its numeric value: 02 and +2 would both read as 2, yet they
// are refused.
TEST(Entry, TheScaleIsOneDigit) {
    // Asked with --help, which answers only a line with nothing wrong in it.
    const struct {
        const char* scale;
        int status;
    } cases[] = {
        {"1", 0},
        {"8", 0},
        {"02", 2},
        {" 2", 2},
        {"2 ", 2},
        {"+2", 2},
        {"-2", 2},
        {"2.0", 2},
        {"0x2", 2},
        {"\t2", 2},
        {"99999999999999999999", 2},
    };
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_EQ(run({"--scale", c.scale, "--help"}, &errors), c.status) << '"' << c.scale << '"';
        if (c.status != 0) {
            // The words on both sides of the value show that it is quoted back unchanged,
            // including leading or trailing spaces and tabs.
            EXPECT_NE(errors.find(std::string("not ") + c.scale + " (try"), std::string::npos)
                << errors;
        }
    }
}

// Each line runs as a separate process with a time limit, so options that wrongly started a game
// would fail the row instead of blocking the test run. In a conflict, the message names the later
// option first: --replay followed by --verify gives "--verify cannot go with --replay".
TEST(Entry, EmptyRepeatedAndConflictingOptionsAreRefusedBeforeAnyGame) {
    // saucer-range --verify "" "": was an ordinary game that never ended; the others were taken
    // quietly (an empty file ignored, the last of two values or two modes winning).
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--verify", "", ""}, "an empty value after --verify"},
        {{"--verify", "run.replay", ""}, "an empty value after --verify"},
        {{"--record", ""}, "an empty value after --record"},
        {{"--replay", ""}, "an empty value after --replay"},
        {{"--scale", ""}, "an empty value after --scale"},
        {{"--record", "a", "--record", "b"}, "--record is given twice"},
        {{"--scale", "2", "--scale", "3"}, "--scale is given twice"},
        {{"--window", "--window"}, "--window is given twice"},
        {{"--replay", "a", "--verify", "b", "d"}, "--verify cannot go with --replay"},
        {{"--verify", "b", "d", "--record", "a"}, "--record cannot go with --verify"},
        {{"--fullscreen", "--window"}, "--window cannot go with --fullscreen"},
    };
    for (const auto& c : cases) {
        // Adds the row's arguments to every failure below, including those of the ASSERT lines,
        // which carry no arguments themselves.
        SCOPED_TRACE(testing::PrintToString(c.args));
        ErrorLog log;
        ProgramStart start;
        start.args = c.args;
        start.streams = {-2, -2, log.fd()};
        RealProgram program(start);
        ASSERT_TRUE(program.started());
        const auto status = program.wait(10000);
        // Has to stop the test here, because status holds no value after a timeout and the next
        // lines dereference it.
        ASSERT_TRUE(status) << "still running after 10 s";
        // WEXITSTATUS has a meaning only for a process that exited by itself; one ended by a
        // signal stops here.
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 2);
        const std::string& errors = log.text();
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    }
}

}  // namespace
