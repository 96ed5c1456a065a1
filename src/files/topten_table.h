// The top-ten table: the ten best scores with a name each, kept in the file `topten` as ten
// raw 20-byte records (a 16-byte name, then the score as 32-bit little-endian), 200 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

constexpr const char* TopTenFilePath = "topten";

constexpr std::size_t ScoreNameBytes = 16;
constexpr std::size_t ScoreEntryBytes = 20;
constexpr std::size_t TopTenSlots = 10;
constexpr std::size_t TopTenFileBytes = ScoreEntryBytes * TopTenSlots;

// Scores up to this never enter the table, however empty it is.
constexpr uint32_t NeverQualifyingScore = 3;

struct ScoreEntry {
    // Zero-terminated, at most 14 characters when spelt with the pad. The bytes after the
    // terminator are whatever the slot held before, and are stored as they are.
    std::array<char, ScoreNameBytes> name{};
    uint32_t score = 0;  // 0 marks an empty slot
};

// Highest score first once loaded or after every insertion.
using TopTen = std::array<ScoreEntry, TopTenSlots>;
using TopTenImage = std::array<uint8_t, TopTenFileBytes>;

// The order of the table: -1 when a scores more than b, 0 when equal, 1 when less.
int compareScores(const ScoreEntry& a, const ScoreEntry& b);

// Orders the table by score, highest first; equal scores keep their order.
void sortTopTen(TopTen& table);

// Every slot emptied (first name byte and score 0), then "LONESTAR" with 900000 in slot 0.
void setTopTenDefaults(TopTen& table);

TopTenImage encodeTopTen(const TopTen& table);
TopTen decodeTopTen(std::span<const uint8_t, TopTenFileBytes> bytes);

// Makes a table read from a file safe to use: a name with no terminator in its 16 bytes is cut
// at 15 characters, and the slots are sorted.
void tidyLoadedTopTen(TopTen& table);

// The name as text, up to its terminator.
std::string_view nameOf(const ScoreEntry& entry);

// The table a `topten` file of these bytes holds: with fewer than 200 bytes the defaults (and
// false: they should be written), otherwise the first 200 bytes decoded and tidied.
bool topTenFromBytes(std::span<const uint8_t> bytes, TopTen& table);

// Reads `topten` from the working directory into `table`. A file of fewer than 200 bytes, or
// none, gives the defaults, which are then written as the new file; only bytes past 200 of a
// longer file are ignored. A file that is there but cannot be opened or read (no permission,
// not a regular file, a read error) leaves the table all zero and the file untouched. Returns
// why the file could not be read, or the defaults not written, if so.
std::optional<std::string> loadTopTen(TopTen& table);

// Whether a finished game's score enters the table: above 3 and above the tenth slot's.
bool qualifies(const TopTen& table, uint32_t score);

// Puts the candidate's name with `score` in place of the tenth slot and sorts, in memory only.
void placeInTopTen(TopTen& table, const ScoreEntry& candidate, uint32_t score);

// Enters the candidate's name with `score` in the table as `topten` holds it now: under the
// file's lock the table is read afresh (another copy of the game may have entered scores since),
// the entry put in place of the tenth slot if the score still qualifies, and the whole table
// written; `table` becomes that table. A missing or short file holds nothing to keep: the entry
// then goes into `table` as it is, and that is written. When the file is there but cannot be
// read it is not written, and the entry goes into `table` only. The table in memory is updated even
// when the write fails; the returned text then says why.
std::optional<std::string> insertTopTen(TopTen& table, const ScoreEntry& candidate, uint32_t score);

// The name entry's entry at program start: a single space, the cursor's first place.
ScoreEntry startingCandidate();
