// The real program with something other than a regular file where it opens one: a FIFO (whose
// plain open would wait for a writer for ever, deaf to SIGTERM) or a directory. Each is refused
// with one line naming it; a sound or the window's icon is done without.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/real_program.h"

namespace fs = std::filesystem;

namespace {

const std::string kKeptReplay = std::string(SAUCER_GOLDEN_DIR) + "/menus-saves-loads.replay";
const std::string kKeptDigests = std::string(SAUCER_GOLDEN_DIR) + "/menus-saves-loads.digests";

enum class Kind { Fifo, Directory };

// How the program is started for a case.
enum class Run {
    Record,        // --record run.replay
    Replay,        // --replay run.replay
    VerifyFile,    // --verify <kept replay> run.digests
    Plain,         // no options: a picture refused at start-up needs no input
    ShortKeptRun,  // --verify the short kept run: through start-up and some play, then the end
};

std::vector<std::string> argsFor(Run run) {
    switch (run) {
        case Run::Record:
            return {"--record", "run.replay"};
        case Run::Replay:
            return {"--replay", "run.replay"};
        case Run::VerifyFile:
            return {"--verify", kKeptReplay, "run.digests"};
        case Run::Plain:
            return {};
        case Run::ShortKeptRun:
            return {"--verify", kKeptReplay, kKeptDigests};
    }
    return {};
}

struct Case {
    const char* what;
    Kind kind;
    const char* file;  // in the run's directory
    Run run;
    int status;
    const char* line;  // the whole line about the file, or "" for none
};

const Case kCases[] = {
    // mkfifo run.replay; saucer-range --record run.replay
    {"a FIFO to record into", Kind::Fifo, "run.replay", Run::Record, 1,
     "saucer-range: cannot write run.replay: not a regular file\n"},
    // mkfifo run.replay; saucer-range --replay run.replay
    {"a FIFO to replay", Kind::Fifo, "run.replay", Run::Replay, 1,
     "saucer-range: cannot open run.replay: not a regular file\n"},
    {"a directory to replay", Kind::Directory, "run.replay", Run::Replay, 1,
     "saucer-range: cannot open run.replay: not a regular file\n"},
    // mkfifo run.digests; saucer-range --verify menus-saves-loads.replay run.digests
    {"a FIFO of digests", Kind::Fifo, "run.digests", Run::VerifyFile, 1,
     "saucer-range: cannot open run.digests: not a regular file\n"},
    // rm bmp/brand.png; mkfifo bmp/brand.png; saucer-range
    {"a FIFO for a picture", Kind::Fifo, "bmp/brand.png", Run::Plain, 255,
     "Error loading bmp/brand.png: not a regular file\n"},
    {"a directory for a picture", Kind::Directory, "bmp/fog.png", Run::ShortKeptRun, 255,
     "Error loading bmp/fog.png: not a regular file\n"},
    {"a FIFO for a record file", Kind::Fifo, "bmp/range.elf", Run::Plain, 255,
     "bmp/range.elf: not a regular file\n"},
    // rm wav/grab.wav; mkfifo wav/grab.wav; saucer-range --verify ...: the game goes on
    {"a FIFO for a sound", Kind::Fifo, "wav/grab.wav", Run::ShortKeptRun, 0,
     "error load wav/grab.wav: not a regular file\n"},
    {"a FIFO for the window's icon", Kind::Fifo, "bmp/icon.png", Run::ShortKeptRun, 0, ""},
};

TEST(SpecialFiles, EachIsRefusedWithOneLineAndNothingWaitsOnIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ErrorLog log;
        ProgramStart start;
        start.args = argsFor(c.run);
        start.streams = {-2, -2, log.fd()};
        start.linkEachFile = true;
        start.prepare = [&c](const std::string& dir) {
            const fs::path file = fs::path(dir) / c.file;
            fs::remove(file);
            if (c.kind == Kind::Fifo) {
                ASSERT_EQ(mkfifo(file.c_str(), 0666), 0);
            } else {
                fs::create_directory(file);
            }
        };
        RealProgram program(start);
        ASSERT_TRUE(program.started());
        const auto status = program.wait(30000);
        if (!status) {
            ADD_FAILURE() << "still running after 30 s: " << log.text();
            continue;
        }
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), c.status) << log.text();
        const std::string& errors = log.text();
        const std::string line = c.line;
        if (line.empty()) {
            EXPECT_EQ(errors.find(c.file), std::string::npos) << errors;
        } else if (c.status != 0) {
            EXPECT_TRUE(errors.ends_with(line)) << "the last line names the file:\n" << errors;
        }
        if (!line.empty()) {
            const size_t at = errors.find(line);
            EXPECT_NE(at, std::string::npos) << errors;
            EXPECT_EQ(errors.find(c.file, at + line.size()), std::string::npos) << "said once:\n"
                                                                                << errors;
        }
    }
}

}  // namespace
