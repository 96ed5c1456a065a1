// Reads a whole file into memory with one read, as every record file is read.
#pragma once

#include <string>

enum class ReadOutcome {
    Read,          // the text holds the whole file
    CannotOpen,    // no such file, no permission, or the open took standard input or output
    NotRegular,    // a FIFO, a directory or a device: opened without waiting, never read
    NotReadWhole,  // opened, but its size, the buffer or the one read failed
};

struct FileText {
    ReadOutcome outcome = ReadOutcome::CannotOpen;
    std::string text;  // empty unless read
};

FileText readWholeFile(const char* path);
