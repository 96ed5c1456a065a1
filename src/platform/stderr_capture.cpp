// Standard error caught in a pipe for the length of a library call.
#include "platform/stderr_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Standard error turned into the pipe's writing end, and put back however the work ends.
class CaughtStandardError {
  public:
    CaughtStandardError() {
        std::fflush(stderr);
        int ends[2];
        saved_ = fcntl(2, F_DUPFD_CLOEXEC, 3);
        if (saved_ < 0) return;
        // A writing end that never blocks: a library that says more than the pipe holds loses
        // the rest instead of stopping the game.
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            close(saved_);
            saved_ = -1;
            return;
        }
        readEnd_ = ends[0];
        dup2(ends[1], 2);
        close(ends[1]);
    }
    ~CaughtStandardError() {
        restore();
        if (readEnd_ >= 0) close(readEnd_);
    }
    CaughtStandardError(const CaughtStandardError&) = delete;
    CaughtStandardError& operator=(const CaughtStandardError&) = delete;

    // Puts standard error back and returns what the pipe holds.
    std::string finish() {
        restore();
        std::string text;
        char piece[4096];
        for (ssize_t n; readEnd_ >= 0 && (n = read(readEnd_, piece, sizeof piece)) > 0;)
            text.append(piece, static_cast<size_t>(n));
        return text;
    }

  private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }

    int saved_ = -1;
    int readEnd_ = -1;
};

}  // namespace

std::string catchingStandardError(const std::function<void()>& work) {
#ifdef __EMSCRIPTEN__
    // The browser's decoders write nothing there.
    work();
    return {};
#else
    CaughtStandardError caught;
    work();
    return caught.finish();
#endif
}
