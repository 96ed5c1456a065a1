// Why a record file could not be loaded: the line start-up prints and the exit status it ends with.
#pragma once

#include <string>
#include <string_view>

struct FileFault {
    int status;
    std::string message;  // one line, without its line feed
};

// Exit statuses of the start-up failures: -1 as the process sees it for a file, 1 for memory.
constexpr int FileFaultStatus = 255;
constexpr int MemoryFaultStatus = 1;

// A file that opened but is not valid: "file:line: what". Line 0 names no line.
FileFault invalidFile(std::string_view file, int line, std::string_view what);

// A file that opened but could not be read whole into memory (`regular` false: one that is no
// regular file at all).
FileFault unreadableFile(std::string_view file, bool regular);

// Why a record is refused for holding `found` values where its kind needs `needed`.
std::string fewValues(std::string_view record, int found, int needed);
