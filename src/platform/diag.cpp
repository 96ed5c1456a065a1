// Diagnostic lines on standard error, optionally copied for tests.
#include "platform/diag.h"

#include <cstdarg>
#include <cstdio>

namespace {
std::string* gCapture = nullptr;
}

void diag(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0) return;
    const std::size_t len =
        static_cast<std::size_t>(n) < sizeof line ? static_cast<std::size_t>(n) : sizeof line - 1;
    diagBytes(line, len);
}

void diagBytes(const char* bytes, std::size_t count) {
    std::fwrite(bytes, 1, count, stderr);
    std::fflush(stderr);
    if (gCapture) gCapture->append(bytes, count);
}

void setDiagCapture(std::string* capture) {
    gCapture = capture;
}
