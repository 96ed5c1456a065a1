// Starting the real program with posix_spawn and waiting for it.
#include "support/real_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Runs a program as a child process in a prepared directory and lets a test watch its files,
// standard error and end. The RealProgram constructor settles the directory, arguments and
// environment in that order, then spawns. From there pid_ is the shared state: positive while a
// child is still to be reaped, -1 otherwise, and the signalling, waiting and clean-up code all
// test it. Waiting is done by polling with short sleeps.
extern char** environ;

namespace fs = std::filesystem;

namespace {

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// mkdtemp writes the chosen name over the X's in place, so `pattern` is the real path afterwards.
// An empty string means no directory could be made.
std::string freshRunDir(bool linkEachFile) {
    std::string pattern = (fs::temp_directory_path() / "saucer-process-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    const fs::path data(SAUCER_GAME_DIR);
    for (const char* sub : {"bmp", "wav"}) {
        const fs::path dir = fs::path(pattern) / sub;
        if (!linkEachFile) {
            fs::create_directory_symlink(data / sub, dir);
            continue;
        }
        fs::create_directory(dir);
        for (const fs::directory_entry& file : fs::directory_iterator(data / sub))
            fs::create_symlink(file.path(), dir / file.path().filename());
    }
    return pattern;
}

}  // namespace

ScratchPlace::ScratchPlace() {
    std::string pattern = (fs::temp_directory_path() / "saucer-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchPlace::~ScratchPlace() {
    std::error_code ignored;
    // remove_all deletes symbolic links without following them, and the error_code form keeps a
    // failure from throwing out of the destructor.
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

std::optional<std::string> fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ErrorLog::ErrorLog() {
    int ends[2];
    // Close-on-exec keeps both ends out of the child, which gets only the copy that dup2 makes.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    // The program's end blocks: a full pipe makes it wait rather than lose a line.
    fcntl(writeEnd_, F_SETFL, 0);
}

ErrorLog::~ErrorLog() {
    if (readEnd_ >= 0) close(readEnd_);
    if (writeEnd_ >= 0) close(writeEnd_);
}

// The object's own write end stays open, so the pipe never reports its end; the non-blocking read
// fails once it is empty, and that stops the loop. Text from earlier calls is kept.
const std::string& ErrorLog::text() {
    char piece[4096];
    for (ssize_t n; readEnd_ >= 0 && (n = read(readEnd_, piece, sizeof piece)) > 0;)
        text_.append(piece, static_cast<size_t>(n));
    return text_;
}

RealProgram::RealProgram(const ProgramStart& start) {
    dir_ = start.dir;
    if (dir_.empty()) {
        dir_ = freshRunDir(start.linkEachFile);
        ownDir_ = true;
    }
    if (start.prepare) start.prepare(dir_);
    const std::string program = start.program.empty() ? SAUCER_PROGRAM : start.program;
    std::vector<std::string> args{program};
    args.insert(args.end(), start.args.begin(), start.args.end());
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_", 4) != 0) env.emplace_back(*e);
    // The test's own settings take the place of those above, and the names it unsets go.
    auto drop = [&](const std::string& name) {
        // The "=" makes the match exact: dropping HOME leaves HOMEPAGE=x alone.
        std::erase_if(env, [&](const std::string& e) { return e.starts_with(name + "="); });
    };
    for (const std::string& e : start.env)
        drop(e.substr(0, e.find('=')));
    for (const std::string& name : start.unset)
        drop(name);
    // Added after both drops, so a name in both `env` and `unset` ends up set.
    env.insert(env.end(), start.env.begin(), start.env.end());
    // These arrays point into the strings of `args` and `env`, which must not change before the
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    // Actions run in descriptor order: with streams {-1, -2, 0}, 0 is already closed when 2 asks
    // for a copy of it.
    for (int fd = 0; fd <= 2; ++fd) {
        const int as = start.streams[static_cast<size_t>(fd)];
        if (as == -1) posix_spawn_file_actions_addclose(&actions, fd);
        if (as >= 0) posix_spawn_file_actions_adddup2(&actions, as, fd);
    }
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

RealProgram::~RealProgram() {
    if (pid_ > 0) {
        // Killed and reaped before the directory goes, so the child cannot write there during
        // removal.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (ownDir_) {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
}

bool RealProgram::waitForText(const std::string& file, const std::string& text, int timeoutMs) {
    // Only the sleeps are counted: 30000 ms gives 1500 looks, and a timeout of 0 gives none.
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        const auto now = fileText(fs::path(dir_) / file);
        if (now && now->find(text) != std::string::npos) return true;
        sleepMs(20);
    }
    return false;
}

void RealProgram::signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
}

std::optional<int> RealProgram::wait(int timeoutMs) {
    for (int waited = 0; pid_ > 0 && waited < timeoutMs; waited += 10) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Once reaped, the number may be reused by another process, so it is forgotten here.
            pid_ = -1;
            return status;
        }
        sleepMs(10);
    }
    return std::nullopt;
}

std::optional<int> verifyKeptRun(const std::string& name,
                                 const std::function<void(const std::string& dir)>& prepare,
                                 ErrorLog& log) {
    const std::string kept = std::string(SAUCER_GOLDEN_DIR) + "/" + name;
    ProgramStart start;
    start.args = {"--verify", kept + ".replay", kept + ".digests"};
    start.streams = {-2, -2, log.fd()};
    // With whole directories linked, a file changed by `prepare` would be the shared one.
    start.linkEachFile = true;
    start.prepare = prepare;
    RealProgram program(start);
    if (!program.started()) return std::nullopt;
    // On a timeout the child is killed by `program`'s destructor as this returns.
    return program.wait(120000);
}
