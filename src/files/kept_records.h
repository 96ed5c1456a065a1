// Records that could not go into a shared file because another program held its lock, kept beside
// it until they can. Each copy of the game keeps its own in a file of its own, `FILE.kept.PID`
// (`FILE.kept.PID.N` when that name is taken), which it makes new (never through a link, never
// over anything), locks, and holds locked for as long as it runs. A kept file whose lock can be
// taken is then no running copy's, whatever its number, owner or boot says: whoever next holds
// the shared file's lock enters its records and removes it.
//
// Anything in a kept file's place that is not a regular file of one name is not the game's and is
// left alone. A directory full of kept files costs a look at each name, but only the oldest few
// of them are opened and read at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using KeptRecord = std::vector<uint8_t>;

// Kept files of other copies opened and read in one look, the oldest first. The others wait for
// the next look; each one that is entered is removed, so the next look reaches further.
constexpr std::size_t MostKeptFilesAtOnce = 100;

// The records of `recordBytes` bytes that this process keeps for `path`.
std::vector<KeptRecord> ownKeptRecords(const std::string& path, std::size_t recordBytes);

// Makes `records` (whole records, one after another) all that this process keeps for `path`, in
// its own kept file, made and locked when it has none yet. Returns why not, if so.
std::optional<std::string> keepRecords(const std::string& path, std::span<const uint8_t> records);

// The records kept for `path` by this process and by copies that are gone, found in one look.
// The files they are in stay locked for as long as the object lives, so that no other copy
// enters them meanwhile. Only whole records count, from the first 4 KB of each file.
class KeptRecords {
  public:
    KeptRecords(const std::string& path, std::size_t recordBytes);
    ~KeptRecords();
    KeptRecords(const KeptRecords&) = delete;
    KeptRecords& operator=(const KeptRecords&) = delete;

    // Removes the files the records were found in, once they are where they belong.
    void forget();

    std::vector<KeptRecord> records;
    // Lines for the player: what was found in a kept file's place and left alone.
    std::vector<std::string> lines;

  private:
    struct Taken {
        std::string name;
        int fd;
    };
    std::string path_;
    std::vector<Taken> taken_;  // other copies' files, locked
    bool ownTaken_ = false;     // this process's own file was read
};
