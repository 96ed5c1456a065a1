// Diagnostic lines on standard error, optionally copied for tests.
#include "platform/diag.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::string* gCapture = nullptr;

struct FreeBytes {
    void operator()(char* p) const { std::free(p); }
};
}  // namespace

void diag(const char* format, ...) {
    char line[1024];
    va_list args;
    va_list again;
    va_start(args, format);
    va_copy(again, args);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    const auto len = static_cast<std::size_t>(n);
    if (n >= 0 && len < sizeof line) {
        diagBytes(line, len);
    } else if (n >= 0) {
        // A longer line (a deep path in it) is formatted again in a buffer of its own size, so
        // that it is written whole. Without the memory for it, its start and the line end go out.
        std::unique_ptr<char, FreeBytes> whole(static_cast<char*>(std::malloc(len + 1)));
        if (whole) {
            std::vsnprintf(whole.get(), len + 1, format, again);
            diagBytes(whole.get(), len);
        } else {
            diagBytes(line, sizeof line - 1);
            diagBytes("\n", 1);
        }
    }
    va_end(again);
}

void diagBytes(const char* bytes, std::size_t count) {
    // A standard error that cannot be written (a full disk, a reader that has gone) costs the
    // line only: SIGPIPE is ignored, and the game goes on.
    std::fwrite(bytes, 1, count, stderr);
    std::fflush(stderr);
    if (gCapture) gCapture->append(bytes, count);
}

void setDiagCapture(std::string* capture) {
    gCapture = capture;
}
