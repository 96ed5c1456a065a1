// Records kept beside a shared file, one locked file of them for each copy of the game.
#include "files/kept_records.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string_view>
#include <utility>

#include "files/file_lock.h"
#include "files/file_writes.h"
#include "files/process_files.h"
#include "files/read_prefix.h"
#include "files/regular_file.h"
#include "files/side_files.h"

namespace {

constexpr const char* kKeptMark = ".kept.";

// Far more than the ten records a copy of the game keeps at the most: what is past it is not the
// game's.
constexpr std::size_t kMostKeptBytes = 4096;

// Names tried for a copy's own kept file: each one taken is a leftover of an earlier process with
// the same id, or something another user put there.
constexpr int kMostOwnNames = 100;

// About a second of waits for the lock of a kept file just made: another copy that took it in the
// moment between its making and its locking lets go at once.
constexpr int kOwnLockAttempts = 100;

// This process's own kept file for a shared file.
struct OwnFile {
    pid_t pid = 0;  // the process that made it: a child of a fork has none of its own
    std::string name;
    int fd = -1;
};

std::map<std::string, OwnFile>& ownFiles() {
    static std::map<std::string, OwnFile> files;
    return files;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// This process's kept file for `path`, or nothing when it has none. One whose name no longer
// names it (removed by someone, or in a directory the process has left) is let go.
OwnFile* ownFileOf(const std::string& path) {
    const auto found = ownFiles().find(path);
    if (found == ownFiles().end()) return nullptr;
    OwnFile& own = found->second;
    if (own.fd < 0 || own.pid != getpid()) return nullptr;
    struct stat held {};
    struct stat named {};
    if (fstat(own.fd, &held) == 0 && lstat(own.name.c_str(), &named) == 0 && sameFile(held, named))
        return &own;
    close(own.fd);
    own.fd = -1;
    return nullptr;
}

// Adds the whole records of `recordBytes` bytes that the open kept file holds at its start.
void readRecords(int fd, std::size_t recordBytes, std::vector<KeptRecord>& records) {
    std::vector<uint8_t> bytes(kMostKeptBytes);
    if (recordBytes == 0 || lseek(fd, 0, SEEK_SET) != 0) return;
    bytes.resize(readPrefix(fd, bytes).got);
    for (auto at = bytes.begin(); bytes.end() - at >= static_cast<long>(recordBytes);
         at += static_cast<long>(recordBytes))
        records.emplace_back(at, at + static_cast<long>(recordBytes));
}

// Makes and locks this process's kept file for `path`, under a name that nothing has. On failure
// the descriptor is -1 and `error` says why.
OwnFile makeOwnFile(const std::string& path, int& error) {
    const std::string base = path + kKeptMark + std::to_string(getpid());
    OwnFile own{getpid(), base, -1};
    for (int n = 0; n < kMostOwnNames; ++n) {
        own.name = n == 0 ? base : base + "." + std::to_string(n);
        own.fd =
            open(own.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
        if (own.fd < 0 && errno != EEXIST) break;
        if (own.fd < 0) continue;
        // A copy that took the new, empty file's lock first may have removed it meanwhile.
        const int lockError = lockExclusively(own.fd, kOwnLockAttempts);
        struct stat info {};
        if ((lockError == 0 || keepsNoLocks(lockError)) && fstat(own.fd, &info) == 0 &&
            info.st_nlink > 0)
            return own;
        close(own.fd);
        own.fd = -1;
        errno = EEXIST;
    }
    error = errno;
    return own;
}

// The sticky bit lets only a file's owner and the directory's owner (and the administrator)
// remove a file.
bool mayRemove(const struct stat& dir, const struct stat& file) {
    const uid_t player = geteuid();
    return (dir.st_mode & S_ISVTX) == 0 || player == 0 || file.st_uid == player ||
           dir.st_uid == player;
}

// A kept file of another copy, as the look at the directory found it.
struct Candidate {
    std::string name;
    struct stat info;
};

// Older by the time of the last change, then by name.
bool olderThan(const struct stat& info, std::string_view name, const Candidate& other) {
    const timespec& a = info.st_mtim;
    const timespec& b = other.info.st_mtim;
    if (a.tv_sec != b.tv_sec) return a.tv_sec < b.tv_sec;
    if (a.tv_nsec != b.tv_nsec) return a.tv_nsec < b.tv_nsec;
    return name < other.name;
}

bool olderFirst(const Candidate& a, const Candidate& b) {
    return olderThan(a.info, a.name, b);
}

// The oldest `most` of the files offered, kept as a heap with the newest of them on top, so that
// a directory of thousands costs no more than their look.
class OldestFiles {
  public:
    explicit OldestFiles(std::size_t most) : most_(most) { files_.reserve(most + 1); }
    void offer(const char* name, const struct stat& info) {
        if (files_.size() == most_) {
            if (most_ == 0 || !olderThan(info, name, files_.front())) return;
            std::pop_heap(files_.begin(), files_.end(), olderFirst);
            files_.pop_back();
        }
        files_.push_back({name, info});
        std::push_heap(files_.begin(), files_.end(), olderFirst);
    }
    // The files, the oldest first.
    std::vector<Candidate> take() {
        std::sort_heap(files_.begin(), files_.end(), olderFirst);
        return std::move(files_);
    }

  private:
    std::size_t most_;
    std::vector<Candidate> files_;
};

// Opens another copy's kept file found in the directory `at` and takes its lock. Returns -1 when
// a running copy holds it, or the name is no longer the file looked at.
int lockFileOfGoneCopy(int at, const Candidate& file, const std::string& prefix) {
    const int fd =
        openat(at, file.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !sameFile(opened, file.info)) {
        close(fd);
        return -1;
    }
    const int error = lockExclusively(fd, 1);
    // Where the file system keeps no locks, the process id in the name tells instead; one of this
    // process's id that is not its own file is an earlier process's.
    const pid_t pid = processOfName(file.name, prefix);
    const bool gone =
        error == 0 || (keepsNoLocks(error) && (pid == getpid() || processIsGone(pid)));
    // Still the file of that name: not removed by another copy and made anew since the look.
    struct stat now {};
    if (gone && fstatat(at, file.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(now, opened))
        return fd;
    close(fd);
    return -1;
}

}  // namespace

std::vector<KeptRecord> ownKeptRecords(const std::string& path, std::size_t recordBytes) {
    std::vector<KeptRecord> records;
    if (const OwnFile* own = ownFileOf(path)) readRecords(own->fd, recordBytes, records);
    return records;
}

std::optional<std::string> keepRecords(const std::string& path, std::span<const uint8_t> records) {
    OwnFile* own = ownFileOf(path);
    if (own == nullptr) {
        int error = 0;
        OwnFile made = makeOwnFile(path, error);
        if (made.fd < 0) return made.name + ": cannot create: " + whyNot(error);
        own = &(ownFiles()[path] = std::move(made));
    }
    // Over the start of the file, in place: it stays the file this process holds locked, and no
    // other copy reads it while this one runs.
    const int error = writeOverStart(own->fd, records, false);
    if (error != 0) return own->name + ": cannot write: " + whyNot(error);
    return std::nullopt;
}

KeptRecords::KeptRecords(const std::string& path, std::size_t recordBytes) : path_(path) {
    const std::string dir = directoryPart(path);
    const std::string prefix = path.substr(dir.size()) + kKeptMark;
    const OwnFile* own = ownFileOf(path);
    struct stat ownInfo {};
    if (own != nullptr && fstat(own->fd, &ownInfo) != 0) own = nullptr;

    DIR* listing = opendir(directoryOf(path).c_str());
    if (listing != nullptr) {
        const int at = dirfd(listing);
        // Only files this process may remove are entered: one entered and left in place would be
        // entered again at the next look.
        struct stat dirInfo {};
        const bool writable =
            fstat(at, &dirInfo) == 0 && faccessat(at, ".", W_OK | X_OK, AT_EACCESS) == 0;
        OldestFiles oldest(MostKeptFilesAtOnce);
        PassedOver passed;
        while (const dirent* entry = readdir(listing)) {
            struct stat info {};
            if (processOfName(entry->d_name, prefix) == 0 ||
                fstatat(at, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (own != nullptr && sameFile(info, ownInfo)) continue;
            if (const char* what = notASideFile(info)) {
                passed.add(dir + entry->d_name, what);
            } else if (writable && mayRemove(dirInfo, info)) {
                oldest.offer(entry->d_name, info);
            }
        }
        for (const Candidate& file : oldest.take()) {
            const int fd = lockFileOfGoneCopy(at, file, prefix);
            if (fd < 0) continue;
            taken_.push_back({dir + file.name, fd});
            readRecords(fd, recordBytes, records);
        }
        closedir(listing);
        if (auto line = passed.line()) lines.push_back(*line);
    }
    if (own != nullptr) {
        readRecords(own->fd, recordBytes, records);
        ownTaken_ = true;
    }
}

KeptRecords::~KeptRecords() {
    for (const Taken& file : taken_)
        close(file.fd);
}

void KeptRecords::forget() {
    // Removed while still locked, so that no other copy takes a file that is on its way out.
    for (const Taken& file : taken_) {
        unlink(file.name.c_str());
        close(file.fd);
    }
    taken_.clear();
    if (OwnFile* own = ownTaken_ ? ownFileOf(path_) : nullptr) {
        unlink(own->name.c_str());
        close(own->fd);
        own->fd = -1;
    }
    ownTaken_ = false;
}
