// The top-ten table in memory and in its file.
#include "files/topten_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "files/atomic_file.h"
#include "files/file_lock.h"
#include "files/kept_records.h"
#include "files/read_prefix.h"
#include "files/regular_file.h"
#include "files/side_files.h"

namespace {

constexpr std::string_view kDefaultName = "LONESTAR";
constexpr uint32_t kDefaultScore = 900000;

// The longest name a slot can hold with its terminator.
constexpr std::size_t kLongestName = ScoreNameBytes - 1;

bool higherFirst(const ScoreEntry& a, const ScoreEntry& b) {
    return compareScores(a, b) < 0;
}

std::size_t nameLength(const std::array<char, ScoreNameBytes>& name) {
    const auto end = std::find(name.begin(), name.end(), '\0');
    return static_cast<std::size_t>(end - name.begin());
}

// The candidate's name up to and including its terminator over the slot's name; what follows
// the terminator in the slot stays.
void placeName(ScoreEntry& slot, const ScoreEntry& candidate) {
    const std::size_t length = std::min(nameLength(candidate.name), kLongestName);
    std::copy_n(candidate.name.begin(), length, slot.name.begin());
    slot.name[length] = '\0';
}

// The slot's 20 bytes as the file holds them.
void encodeEntry(const ScoreEntry& entry, uint8_t* slot) {
    std::memcpy(slot, entry.name.data(), ScoreNameBytes);
    for (std::size_t b = 0; b < 4; ++b)
        slot[ScoreNameBytes + b] = static_cast<uint8_t>(entry.score >> (8 * b));
}

ScoreEntry decodeEntry(const uint8_t* slot) {
    ScoreEntry entry;
    std::memcpy(entry.name.data(), slot, ScoreNameBytes);
    for (std::size_t b = 0; b < 4; ++b)
        entry.score |= static_cast<uint32_t>(slot[ScoreNameBytes + b]) << (8 * b);
    return entry;
}

std::string cannotKeep(const std::string& why) {
    return "Cannot keep the top ten: " + why;
}

// A table that is there but cannot be read is never written: that would lose every entry in it.
std::string cannotRead(int error) {
    return cannotKeep(std::string(TopTenFilePath) + ": cannot read: " + whyNot(error) +
                      "; it is left as it is");
}

std::string lockedOut(const char* what) {
    return std::string(TopTenFilePath) + " is locked by another program; the " + what +
           " is kept and written later";
}

// Most copies of a short table kept side by side: `topten.short`, then `.1` to `.999`.
constexpr int kMostShortCopies = 1000;

// Keeps the bytes of a short table in a new file beside it, `topten.short`, or `topten.short.1`
// and on when that is taken; nothing is ever written over, nor through a link. Only a copy of the
// game holding the table's lock makes one, so no two pick the same name. Adds the lines to tell
// to `lines`; returns whether the copy was made.
bool setShortTableAside(std::span<const uint8_t> bytes, TopTenLines& lines) {
    const std::string base = std::string(TopTenFilePath) + ".short";
    PassedOver passed;
    std::string name;
    int error = EEXIST;
    for (int n = 0; n < kMostShortCopies && error == EEXIST; ++n) {
        name = n == 0 ? base : base + "." + std::to_string(n);
        error = writeNewFile(name, bytes);
        struct stat info {};
        if (error == EEXIST && lstat(name.c_str(), &info) == 0) {
            if (const char* what = notASideFile(info)) passed.add(name, what);
        }
    }
    if (auto line = passed.line()) lines.push_back(*line);
    if (error == 0) {
        lines.push_back(std::string(TopTenFilePath) + " held " + std::to_string(bytes.size()) +
                        " bytes, less than a whole table: they are kept in " + name);
        return true;
    }
    const std::string why = error == EEXIST ? base + " to " + name + " are all taken"
                                            : name + ": cannot create: " + whyNot(error);
    lines.push_back(cannotKeep(std::string(TopTenFilePath) +
                               " holds less than a whole table and cannot be kept aside: " + why +
                               "; it is left as it is"));
    return false;
}

// Enters the scores kept for later that still earn a place. Returns whether there were any.
bool placeKeptScores(TopTen& table, const KeptRecords& kept) {
    for (const KeptRecord& record : kept.records) {
        ScoreEntry entry = decodeEntry(record.data());
        entry.name[kLongestName] = '\0';
        if (qualifies(table, entry.score)) placeInTopTen(table, entry, entry.score);
    }
    return !kept.records.empty();
}

// Adds the candidate's name with `score` to the scores this copy keeps for later, of which only
// the ten best are kept: no more can ever be in the table. Returns why not, if so.
std::optional<std::string> keepScore(const ScoreEntry& candidate, uint32_t score) {
    std::vector<ScoreEntry> kept;
    for (const KeptRecord& record : ownKeptRecords(TopTenFilePath, ScoreEntryBytes))
        kept.push_back(decodeEntry(record.data()));
    ScoreEntry entry;
    placeName(entry, candidate);
    entry.score = score;
    kept.push_back(entry);
    std::stable_sort(kept.begin(), kept.end(), higherFirst);
    kept.resize(std::min(kept.size(), TopTenSlots));
    std::vector<uint8_t> bytes(kept.size() * ScoreEntryBytes);
    for (std::size_t i = 0; i < kept.size(); ++i)
        encodeEntry(kept[i], bytes.data() + i * ScoreEntryBytes);
    return keepRecords(TopTenFilePath, bytes);
}

enum class Update {
    Done,         // read afresh, and written if anything changed
    WriteFailed,  // read afresh, but the write failed (a line says why)
    LockedOut,    // another program holds the lock: nothing read or written
    NotRead,      // the file cannot be read, or is short and cannot be kept: nothing written
};

// Under the file's lock the table is read afresh into `table`; a whole file's table takes the
// place of the one in memory, and so do the defaults of a short or missing file when
// `shortGivesDefaults` (else the table in memory stays and is written over it). A short file that
// held anything is kept beside it first. Then the scores kept for later are placed, `change`
// alters the table and says whether it changed it, and the table is written over the first 200
// bytes of the file if anything changed. Lines for the player go to `lines`. The kept scores are
// those `found` holds (their files locked since they were found), else they are looked for here.
Update updateTopTenFile(TopTen& table, bool wait, bool shortGivesDefaults,
                        const std::function<bool(TopTen&)>& change, TopTenLines& lines,
                        KeptRecords* found = nullptr) {
    const LockedFile file = openLocked(TopTenFilePath, wait);
    if (file.fd < 0) {
        if (file.error == EWOULDBLOCK) return Update::LockedOut;
        lines.push_back(file.missing ? cannotKeep(std::string(TopTenFilePath) +
                                                  ": cannot create: " + whyNot(file.error))
                                     : cannotRead(file.error));
        return Update::NotRead;
    }
    TopTenImage image{};
    const PrefixRead read = readPrefix(file.fd, image);
    const int readError = errno;
    const std::span<const uint8_t> got = std::span<const uint8_t>(image).first(read.got);
    Update result = Update::Done;
    if (read.failed) {
        lines.push_back(cannotRead(readError));
        result = Update::NotRead;
    } else {
        TopTen now;
        const bool whole = topTenFromBytes(got, now);
        bool write = !whole;
        if (whole || shortGivesDefaults) table = now;
        const bool kept = whole || got.empty() || setShortTableAside(got, lines);
        if (kept) {
            std::optional<KeptRecords> lookedFor;
            KeptRecords& scores =
                found != nullptr ? *found : lookedFor.emplace(TopTenFilePath, ScoreEntryBytes);
            if (found == nullptr)
                lines.insert(lines.end(), scores.lines.begin(), scores.lines.end());
            write = placeKeptScores(table, scores) || write;
            write = change(table) || write;
            const auto failure =
                write ? overwriteFileStart(TopTenFilePath, encodeTopTen(table)) : std::nullopt;
            if (failure) {
                lines.push_back(cannotKeep(*failure));
                result = Update::WriteFailed;
            } else {
                scores.forget();
            }
        } else {
            result = Update::NotRead;
        }
    }
    close(file.fd);
    return result;
}

}  // namespace

int compareScores(const ScoreEntry& a, const ScoreEntry& b) {
    if (a.score > b.score) return -1;
    if (a.score < b.score) return 1;
    return 0;
}

void sortTopTen(TopTen& table) {
    std::stable_sort(table.begin(), table.end(), higherFirst);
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
    for (std::size_t i = 0; i < TopTenSlots; ++i)
        encodeEntry(table[i], image.data() + i * ScoreEntryBytes);
    return image;
}

TopTen decodeTopTen(std::span<const uint8_t, TopTenFileBytes> bytes) {
    TopTen table{};
    for (std::size_t i = 0; i < TopTenSlots; ++i)
        table[i] = decodeEntry(bytes.data() + i * ScoreEntryBytes);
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
        // The bytes read stay where they went, as a read straight into the table leaves them;
        // the defaults then clear each name's first byte and each score.
        TopTenImage image{};
        std::copy(bytes.begin(), bytes.end(), image.begin());
        table = decodeTopTen(image);
        setTopTenDefaults(table);
        return false;
    }
    table = decodeTopTen(bytes.first<TopTenFileBytes>());
    tidyLoadedTopTen(table);
    return true;
}

TopTenLines loadTopTen(TopTen& table) {
    table = TopTen{};
    const int fd = openOwnFile(TopTenFilePath, O_RDONLY);
    const bool missing = fd < 0;
    if (missing && errno != ENOENT) return {cannotRead(errno)};
    bool whole = false;
    if (!missing) {
        // Descriptor 0 or 1 means standard input or output was closed: no table from there.
        if (fd == 0 || fd == 1) {
            close(fd);
            return {};
        }
        TopTenImage image{};
        const PrefixRead read = readPrefix(fd, image);
        const int error = errno;
        close(fd);
        if (read.failed) return {cannotRead(error)};
        whole = topTenFromBytes(std::span<const uint8_t>(image).first(read.got), table);
    }
    // The scores kept for later, looked for once in the whole start.
    KeptRecords kept(TopTenFilePath, ScoreEntryBytes);
    TopTenLines lines = kept.lines;
    if (whole && kept.records.empty()) {
        // Nothing to enter: the table is as the file holds it, and kept files that held no
        // records can go.
        kept.forget();
        return lines;
    }
    // A missing file counts as an empty one: both get the defaults, which are written, unless
    // another copy of the game has written a whole table meanwhile. A missing file that cannot
    // be made leaves the table empty.
    const auto nothingElse = [](TopTen&) { return false; };
    if (updateTopTenFile(table, true, true, nothingElse, lines, &kept) == Update::LockedOut) {
        // Another program holds the file, so there is one: the table read before the lock.
        if (missing) setTopTenDefaults(table);
        placeKeptScores(table, kept);
        lines.push_back(lockedOut("table"));
    }
    return lines;
}

void refreshTopTen(TopTen& table) {
    const int fd = openOwnFile(TopTenFilePath, O_RDONLY);
    if (fd < 0) return;
    TopTenImage image{};
    const PrefixRead read = readPrefix(fd, image);
    close(fd);
    TopTen now;
    if (read.failed || !topTenFromBytes(std::span<const uint8_t>(image).first(read.got), now))
        return;
    table = now;
    placeKeptScores(table, KeptRecords(TopTenFilePath, ScoreEntryBytes));
}

bool qualifies(const TopTen& table, uint32_t score) {
    return score > NeverQualifyingScore && score > table[TopTenSlots - 1].score;
}

TopTenInsertion insertTopTen(TopTen& table, const ScoreEntry& candidate, uint32_t score) {
    TopTenInsertion entry;
    const Update update = updateTopTenFile(
        table, true, false,
        [&](TopTen& now) {
            // Other copies' entries may have pushed the score out since the game began.
            entry.entered = qualifies(now, score);
            if (entry.entered) placeInTopTen(now, candidate, score);
            return entry.entered;
        },
        entry.lines);
    if (update == Update::Done || update == Update::WriteFailed) {
        entry.failed = update == Update::WriteFailed;
        return entry;
    }
    // The file could not be had: the entry goes into the table in memory, and, when only a lock
    // held elsewhere is in the way, into the scores kept for later.
    placeInTopTen(table, candidate, score);
    entry.entered = true;
    entry.failed = update == Update::NotRead;
    if (update == Update::LockedOut) {
        const auto failure = keepScore(candidate, score);
        entry.failed = failure.has_value();
        entry.lines.push_back(failure ? cannotKeep(std::string(TopTenFilePath) +
                                                   " is locked by another program, and " + *failure)
                                      : lockedOut("score"));
    }
    return entry;
}

TopTenLines writeKeptScores(TopTen& table) {
    TopTenLines lines;
    KeptRecords kept(TopTenFilePath, ScoreEntryBytes);
    if (kept.records.empty()) return lines;
    const auto nothingElse = [](TopTen&) { return false; };
    if (updateTopTenFile(table, false, false, nothingElse, lines, &kept) == Update::LockedOut)
        lines.push_back(lockedOut("score"));
    return lines;
}

void placeInTopTen(TopTen& table, const ScoreEntry& candidate, uint32_t score) {
    ScoreEntry& last = table[TopTenSlots - 1];
    placeName(last, candidate);
    last.score = score;
    sortTopTen(table);
}

ScoreEntry startingCandidate() {
    ScoreEntry candidate;
    candidate.name[0] = ' ';
    return candidate;
}
