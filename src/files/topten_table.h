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
#include <vector>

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

// The table a `topten` file of these bytes holds: with fewer than 200 bytes the defaults set over
// the bytes there are (and false: they should be written), otherwise the first 200 bytes decoded
// and tidied.
bool topTenFromBytes(std::span<const uint8_t> bytes, TopTen& table);

// Lines for the player about the file, each a whole line without its end.
using TopTenLines = std::vector<std::string>;

// Reads `topten` from the working directory into `table`. A file of fewer than 200 bytes, or
// none, gives the defaults, which are then written over the first 200 bytes of the file; a short
// file that held anything is first kept beside it as `topten.short` (numbered when that is
// taken; never over anything, nor through a link), and is not written over when that cannot be
// made. Bytes past 200 of a longer file are read by no one and kept. A file that is there but
// cannot be opened or read (no permission, not a regular file, a read error, behind a link that
// another user put in a shared directory) leaves the table all zero and the file untouched, and
// so does a missing one that cannot be made. Scores kept for later (see insertTopTen) by this
// copy, and by copies that no longer hold their kept files, are entered (the oldest hundred
// files of them at a time). Returns what the player should be told.
TopTenLines loadTopTen(TopTen& table);

// Whether a finished game's score enters the table: above 3 and above the tenth slot's.
bool qualifies(const TopTen& table, uint32_t score);

// Puts the candidate's name with `score` in place of the tenth slot and sorts, in memory only.
void placeInTopTen(TopTen& table, const ScoreEntry& candidate, uint32_t score);

// Reads the table afresh from `topten` (another copy of the game may have entered scores since
// it was loaded), with the scores kept for later placed in it. A file that cannot be read or is
// short leaves `table` as it is.
void refreshTopTen(TopTen& table);

struct TopTenInsertion {
    // The score is in the table: false when, read afresh, the table had no place for it any more.
    bool entered = false;
    // The table could not be written, and the score is not kept to be written later either: it
    // is in the table in memory only. The lines say why.
    bool failed = false;
    TopTenLines lines;
};

// Enters the candidate's name with `score` in the table as `topten` holds it now: under the
// file's lock the table is read afresh (another copy of the game may have entered scores since),
// the entry put in place of the tenth slot if the score still qualifies, and the table written
// over the first 200 bytes of the file; `table` becomes that table. A missing or short file holds
// no table: the entry then goes into `table` as it is, and that is written (a short file kept as
// loadTopTen keeps it). When the file is there but cannot be read it is not written, and the
// entry goes into `table` only. When another program holds the lock for seconds, the entry goes
// into `table` and is kept in `topten.kept.PID` beside the table, to be written at the next
// entry, at the exit or at the next start. The table in memory is updated even when the write
// fails; a line then says why.
TopTenInsertion insertTopTen(TopTen& table, const ScoreEntry& candidate, uint32_t score);

// Writes the scores kept for later, if there are any, into `topten` when its lock is free at
// once: the exit path's last chance; what cannot be written now stays kept for the next start.
TopTenLines writeKeptScores(TopTen& table);

// The name entry's entry at program start: a single space, the cursor's first place.
ScoreEntry startingCandidate();
