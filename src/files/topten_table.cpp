// The top-ten table in memory and in its file.
#include "files/topten_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/atomic_file.h"
#include "files/read_prefix.h"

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
    TopTenImage image{};
    std::size_t got = 0;
    const int fd = open(TopTenFilePath, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // Descriptor 0 or 1 means standard input or output was closed: no table from there.
        if (fd == 0 || fd == 1) {
            close(fd);
            return std::nullopt;
        }
        const PrefixRead read = readPrefix(fd, image);
        close(fd);
        if (read.failed) return std::nullopt;
        got = read.got;
    } else if (errno != ENOENT) {
        return std::nullopt;
    }

    // A missing file counts as an empty one: both get the defaults, which are written.
    if (!topTenFromBytes(std::span<const uint8_t>(image).first(got), table))
        return writeTopTen(table);
    return std::nullopt;
}

bool qualifies(const TopTen& table, uint32_t score) {
    return score > NeverQualifyingScore && score > table[TopTenSlots - 1].score;
}

std::optional<std::string> insertTopTen(TopTen& table, const ScoreEntry& candidate,
                                        uint32_t score) {
    placeInTopTen(table, candidate, score);
    return writeTopTen(table);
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
