// The line-record format shared by the range, the sprite catalogue and the sound manifest:
// a record is a kind character, a colon and the text up to the next blank, line end or
// backslash; at most one record counts per line.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_fault.h"

// The longest record the game keeps; its buffer holds that and a terminator.
constexpr std::size_t RecordCapacity = 255;
using RecordBuffer = std::array<char, RecordCapacity + 1>;

struct RecordHit {
    bool found = false;
    std::size_t start = 0;   // position of the kind character
    std::size_t length = 0;  // the record's whole length, even when longer than the buffer
    std::size_t resume = 0;  // the line feed that ends the record's line, or the end of the text
};

// Finds the next record at or after `from` whose kind is one of `kinds` and copies it, kind
// and colon included, into `record`: at most RecordCapacity characters, always terminated.
// The text ends at its end or at its first zero byte, as the game's zero-terminated buffer does.
RecordHit nextRecord(std::string_view text, std::size_t from, std::string_view kinds,
                     RecordBuffer& record);

struct Record {
    char kind;
    std::string_view body;  // the text after the colon
    int line;               // 1-based line of the kind character
};

// What a loader says about one record: nothing when it took it, else why the file is invalid.
using RecordVerdict = std::optional<std::string>;
using RecordHandler = std::function<RecordVerdict(const Record&)>;

// Hands every record of `kinds` to `handle` in file order. The first record that is too long
// or that `handle` refuses rejects the whole file, named `file`, at that record's line.
std::optional<FileFault> scanRecords(std::string_view text, std::string_view kinds,
                                     std::string_view file, const RecordHandler& handle);
