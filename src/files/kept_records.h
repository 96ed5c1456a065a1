// Records that could not go into a shared file because another program held it, kept beside it
// until they can: each copy of the game keeps its own in `FILE.kept.PID`, so that no lock is
// needed to keep them. Whoever next holds the shared file's lock takes in its own and those of
// copies that are gone, then removes them; the file of a copy still running is left to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Adds `record` to this process's kept records for `path`. Returns why it could not, if so.
std::optional<std::string> keepRecord(const std::string& path, std::span<const uint8_t> record);

struct KeptRecords {
    std::vector<std::string> files;
    std::vector<std::vector<uint8_t>> records;
};

// The records of `recordBytes` bytes kept for `path` by this process and by copies that are gone.
// Only whole records count, from the first 4 KB of each file.
KeptRecords findKeptRecords(const std::string& path, std::size_t recordBytes);

// Removes the files the records were found in, once they are where they belong.
void forgetKeptRecords(const KeptRecords& kept);
