// The real program started as a process, on SDL's dummy drivers (unless the test says otherwise)
// in a directory of its own that links the generated game data, with its standard descriptors as
// a test wants them.
#pragma once

#include <sys/types.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ProgramStart {
    std::vector<std::string> args;  // after the program's name
    // What each of descriptors 0, 1 and 2 is: -1 closed, -2 as the test's own, else this one.
    std::array<int, 3> streams{-2, -2, -2};
    std::vector<std::string> env;    // NAME=value, in the place of the test's and the above
    std::vector<std::string> unset;  // names left out of the environment
    std::string program;             // the program to run; empty: the built one
    std::string dir;                 // the directory to run in; empty: a fresh one with the data
    // In the fresh directory, bmp/ and wav/ are directories of their own holding a link to each
    // data file, so that the test may put something else in one file's place.
    bool linkEachFile = false;
    // Called with the directory to run in just before the program starts.
    std::function<void(const std::string& dir)> prepare;
};

class RealProgram {
  public:
    explicit RealProgram(const ProgramStart& start);
    ~RealProgram();
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& dir() const { return dir_; }
    // Waits until the file (relative to the run's directory) holds `text`.
    bool waitForText(const std::string& file, const std::string& text, int timeoutMs = 30000);
    void signal(int sig);
    // The wait status once the process has ended; nothing if it runs past the timeout (it is then
    // killed).
    std::optional<int> wait(int timeoutMs = 30000);

  private:
    pid_t pid_ = -1;
    std::string dir_;
    bool ownDir_ = false;
};

// A scratch directory under $TMPDIR (empty path when none could be made), removed with the
// object, for a run's files and the test's own.
class ScratchPlace {
  public:
    ScratchPlace();
    ~ScratchPlace();
    ScratchPlace(const ScratchPlace&) = delete;
    ScratchPlace& operator=(const ScratchPlace&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> fileText(const std::string& path);

// A pipe to take a program's standard error (ProgramStart::streams[2] = fd()), so that its lines
// arrive whatever file size limit the program runs under. text() gives all that has arrived; the
// pipe holds 64 KB, more than any run of the game writes there.
class ErrorLog {
  public:
    ErrorLog();
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    int fd() const { return writeEnd_; }
    const std::string& text();

  private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::string text_;
};

// Plays the kept run tests/golden/<name> on the real program at full speed (--verify), in a fresh
// directory whose data files `prepare` may damage, with standard error into `log`. The wait
// status, or nothing when the run did not end within two minutes.
std::optional<int> verifyKeptRun(const std::string& name,
                                 const std::function<void(const std::string& dir)>& prepare,
                                 ErrorLog& log);
