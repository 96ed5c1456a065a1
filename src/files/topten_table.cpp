// The top-ten table in memory and in its file.
#include "files/topten_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "files/atomic_file.h"
#include "files/file_lock.h"
#include "files/read_prefix.h"
#include "files/regular_file.h"

namespace {

constexpr std::string_view kDefaultName = "LONESTAR";
constexpr uint32_t kDefaultScore = 900000;

// The longest name a slot can hold with its terminator.
constexpr std::size_t kLongestName = ScoreNameBytes - 1;

std::size_t nameLength(const std::array<char, ScoreNameBytes>& name) {
    const auto end = std::find(name.begin(), name.end(), '\0');
    return static_cast<std::size_t>(end - name.begin());
}

std::optional<std::string> writeTopTen(const TopTen& table) {
    const TopTenImage image = encodeTopTen(table);
    return replaceFileAtomically(TopTenFilePath, image);
}

// A table that is there but cannot be read is never written: that would lose every entry in it.
std::string cannotRead(int error) {
    return std::string(TopTenFilePath) + ": cannot read: " + whyNot(error) +
           "; it is left as it is";
}

// Reads the file afresh under its lock (another copy of the game may have written it) into
// `table`; a short or missing file has nothing to keep, and leaves `table` as it is. Then
// `change` (table, whole) alters the table and says whether to write it, and the lock goes once
// it is written. A file that is there but cannot be read leaves `table` alone and is not
// written; the text says why.
std::optional<std::string> changeTopTenFile(
    TopTen& table, const std::function<bool(TopTen& table, bool whole)>& change) {
    const int fd = openLocked(TopTenFilePath);
    if (fd < 0 && errno != ENOENT) return cannotRead(errno);
    TopTenImage image{};
    std::size_t got = 0;
    if (fd >= 0) {
        const PrefixRead read = readPrefix(fd, image);
        if (read.failed) {
            const int error = errno;
            close(fd);
            return cannotRead(error);
        }
        got = read.got;
    }
    TopTen now;
    const bool whole = topTenFromBytes(std::span<const uint8_t>(image).first(got), now);
    if (whole) table = now;
    std::optional<std::string> failure;
    if (change(table, whole)) failure = writeTopTen(table);
    if (fd >= 0) close(fd);
    return failure;
}

}  // namespace

int compareScores(const ScoreEntry& a, const ScoreEntry& b) {
    if (a.score > b.score) return -1;
    if (a.score < b.score) return 1;
    return 0;
}

void sortTopTen(TopTen& table) {
    std::stable_sort(table.begin(), table.end(), [](const ScoreEntry& a, const ScoreEntry& b) {
        return compareScores(a, b) < 0;
    });
}

void setTopTenDefaults(TopTen& table) {
    for (ScoreEntry& e : table) {
        e.name[0] = '\0';
        e.score = 0;
    }
    std::copy(kDefaultName.begin(), kDefaultName.end(), table[0].name.begin());
    table[0].name[kDefaultName.size()] = '\0';
    table[0].score = kDefaultScore;
}

TopTenImage encodeTopTen(const TopTen& table) {
    TopTenImage image{};
    for (std::size_t i = 0; i < TopTenSlots; ++i) {
        uint8_t* slot = image.data() + i * ScoreEntryBytes;
        std::memcpy(slot, table[i].name.data(), ScoreNameBytes);
        const uint32_t score = table[i].score;
        for (std::size_t b = 0; b < 4; ++b)
            slot[ScoreNameBytes + b] = static_cast<uint8_t>(score >> (8 * b));
    }
    return image;
}

TopTen decodeTopTen(std::span<const uint8_t, TopTenFileBytes> bytes) {
    TopTen table{};
    for (std::size_t i = 0; i < TopTenSlots; ++i) {
        const uint8_t* slot = bytes.data() + i * ScoreEntryBytes;
        std::memcpy(table[i].name.data(), slot, ScoreNameBytes);
        uint32_t score = 0;
        for (std::size_t b = 0; b < 4; ++b)
            score |= static_cast<uint32_t>(slot[ScoreNameBytes + b]) << (8 * b);
        table[i].score = score;
    }
    return table;
}

void tidyLoadedTopTen(TopTen& table) {
    for (ScoreEntry& e : table) {
        if (nameLength(e.name) == ScoreNameBytes) e.name[kLongestName] = '\0';
    }
    sortTopTen(table);
}

std::string_view nameOf(const ScoreEntry& entry) {
    return {entry.name.data(), nameLength(entry.name)};
}

bool topTenFromBytes(std::span<const uint8_t> bytes, TopTen& table) {
    if (bytes.size() < TopTenFileBytes) {
        setTopTenDefaults(table);
        return false;
    }
    table = decodeTopTen(bytes.first<TopTenFileBytes>());
    tidyLoadedTopTen(table);
    return true;
}

std::optional<std::string> loadTopTen(TopTen& table) {
    table = TopTen{};
    const int fd = openRegularForReading(TopTenFilePath);
    if (fd >= 0) {
        // Descriptor 0 or 1 means standard input or output was closed: no table from there.
        if (fd == 0 || fd == 1) {
            close(fd);
            return std::nullopt;
        }
        TopTenImage image{};
        const PrefixRead read = readPrefix(fd, image);
        const int error = errno;
        close(fd);
        if (read.failed) return cannotRead(error);
        if (topTenFromBytes(std::span<const uint8_t>(image).first(read.got), table))
            return std::nullopt;
    } else if (errno != ENOENT) {
        return cannotRead(errno);
    }
    // A missing file counts as an empty one: both get the defaults, which are written, unless
    // another copy of the game has written a whole table meanwhile.
    setTopTenDefaults(table);
    return changeTopTenFile(table, [](TopTen&, bool whole) { return !whole; });
}

bool qualifies(const TopTen& table, uint32_t score) {
    return score > NeverQualifyingScore && score > table[TopTenSlots - 1].score;
}

std::optional<std::string> insertTopTen(TopTen& table, const ScoreEntry& candidate,
                                        uint32_t score) {
    bool readAfresh = false;
    auto failure = changeTopTenFile(table, [&](TopTen& now, bool whole) {
        readAfresh = true;
        // Other copies' entries may have pushed the score out since the game began.
        if (!qualifies(now, score)) return !whole;
        placeInTopTen(now, candidate, score);
        return true;
    });
    if (!readAfresh) placeInTopTen(table, candidate, score);
    return failure;
}

void placeInTopTen(TopTen& table, const ScoreEntry& candidate, uint32_t score) {
    ScoreEntry& last = table[TopTenSlots - 1];
    // The name up to and including its terminator; what follows it in the slot stays.
    const std::size_t length = std::min(nameLength(candidate.name), kLongestName);
    std::copy_n(candidate.name.begin(), length, last.name.begin());
    last.name[length] = '\0';
    last.score = score;
    sortTopTen(table);
}

ScoreEntry startingCandidate() {
    ScoreEntry candidate;
    candidate.name[0] = ' ';
    return candidate;
}
