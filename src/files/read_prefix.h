// Reading the start of a file: as many bytes as it has, up to a buffer's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct PrefixRead {
    std::size_t got = 0;  // bytes that arrived before the end of the file or an error
    bool failed = false;  // a read reported an error
};

// Reads from `fd` until `bytes` is full or the file ends, through short and interrupted reads.
PrefixRead readPrefix(int fd, std::span<uint8_t> bytes);
