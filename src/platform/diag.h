// Diagnostic lines on standard error: the game's only console output.
#pragma once

#include <cstddef>
#include <string>

// Writes one formatted diagnostic (the format carries its own line feed).
void diag(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes bytes to standard error exactly as given.
void diagBytes(const char* bytes, std::size_t count);

// Tests capture the diagnostics here as well; nullptr stops the capture.
void setDiagCapture(std::string* capture);
