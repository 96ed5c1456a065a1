// Loading the range from its record file, bmp/range.elf.
#pragma once

#include <optional>
#include <string_view>

#include "files/file_fault.h"
#include "files/range.h"

constexpr const char* RangeFilePath = "bmp/range.elf";

// Builds the range from the text of a range file. On a fault `range` is left as it was.
std::optional<FileFault> parseRange(std::string_view text, Range& range);

// Reads bmp/range.elf from the working directory into `range`.
std::optional<FileFault> loadRange(Range& range);
