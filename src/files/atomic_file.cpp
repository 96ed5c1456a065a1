// Write to a temporary beside the target, flush it to the disk, rename it over the target.
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "files/process_files.h"
#include "files/regular_file.h"

namespace {

constexpr const char* kTemporaryMark = ".new.";

// The old file's tail is copied to the temporary in pieces of this size.
constexpr size_t kTailChunkBytes = 64 * 1024;

WriteHook& writeHook() {
    static WriteHook hook;
    return hook;
}

ssize_t writeSome(int fd, const void* data, size_t count) {
    const WriteHook& hook = writeHook();
    return hook ? hook(fd, data, count) : write(fd, data, count);
}

std::string failure(const std::string& path, const char* what, int error) {
    return path + ": " + what + ": " + whyNot(error);
}

// The directory that holds `path`, for the flush of the rename.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every byte, through short writes and interrupted calls. Returns 0 or the errno that stopped
// it; a write that takes nothing and reports no error counts as a full disk.
int writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = writeSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

int syncRetrying(int fd) {
    while (fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// Opens a fresh temporary beside `path`. The name carries the process id (so that a leftover
// can be told from the temporary of a copy still running) and a counter, and O_EXCL makes sure
// a leftover of an earlier run is never written into.
int openTemporary(const std::string& path, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath =
            path + kTemporaryMark + std::to_string(getpid()) + "." + std::to_string(counter++);
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The rename is durable only once the directory entry is on the disk too. Some file systems
// cannot flush a directory; the new file is in place all the same, so that is no failure.
void syncDirectory(const std::string& path) {
    const int dir = open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    syncRetrying(dir);
    close(dir);
}

// Gives the temporary the old file's owner, group and mode. A new file keeps the mode it was made
// with, 0660 less the umask: the umask is the player's say over who may read their files, and a
// directory shared by a group still passes its group on (set-group-ID) and may set a default
// ACL that lets the group write whatever the players' umasks. Returns false when the owner or
// the group cannot be kept: the file would then no longer be the one its users share.
bool takeOverIdentity(int temp, const struct stat* old) {
    if (old == nullptr) return true;
    if (fchown(temp, old->st_uid, old->st_gid) != 0) return false;
    // After the change of owner, so that set-id bits are not cleared by it.
    fchmod(temp, old->st_mode & 07777);
    return true;
}

// The slow way, for a file that cannot be replaced by another: the bytes over the old ones,
// then (unless what follows them is kept) the end cut where they end, then flushed. A crash in
// the middle can leave a mix, but the file stays the one that is shared, and the score is not
// lost.
std::optional<std::string> rewriteInPlace(const std::string& path, int fd,
                                          std::span<const uint8_t> bytes, bool keepTail) {
    int error = lseek(fd, 0, SEEK_SET) == 0 ? writeAll(fd, bytes) : errno;
    if (error == 0 && !keepTail && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        error = errno;
    if (error == 0) error = syncRetrying(fd);
    if (error != 0) return failure(path, "cannot write", error);
    return std::nullopt;
}

// Appends what `from` holds past `offset` to `to`. Returns 0 or the errno that stopped it; a
// failed read is told apart by `readFailed`.
int copyTail(int from, int to, off_t offset, bool& readFailed) {
    std::vector<uint8_t> chunk(kTailChunkBytes);
    for (;;) {
        const ssize_t n = pread(from, chunk.data(), chunk.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            readFailed = true;
            return errno;
        }
        if (n == 0) return 0;
        if (const int error = writeAll(to, {chunk.data(), static_cast<size_t>(n)})) return error;
        offset += n;
    }
}

// Writes the temporary whole (the new bytes, then the old file's tail from `tailOf`, or none
// when it is -1), flushes it and renames it over `target`.
std::optional<std::string> writeThroughTemporary(const std::string& path, const std::string& target,
                                                 int fd, const std::string& tempPath,
                                                 std::span<const uint8_t> bytes, int tailOf) {
    const char* step = "cannot write";
    int error = writeAll(fd, bytes);
    if (error == 0 && tailOf >= 0) {
        bool readFailed = false;
        error = copyTail(tailOf, fd, static_cast<off_t>(bytes.size()), readFailed);
        if (readFailed) step = "cannot read";
    }
    if (error == 0) {
        step = "cannot flush to disk";
        error = syncRetrying(fd);
    }
    // A close can report a write-back failure of its own. An interrupted close has still
    // released the descriptor, and the bytes were flushed before it.
    if (close(fd) != 0 && errno != EINTR && error == 0) {
        step = "cannot close";
        error = errno;
    }
    if (error == 0 && rename(tempPath.c_str(), target.c_str()) != 0) {
        step = "cannot replace";
        error = errno;
    }
    if (error != 0) {
        unlink(tempPath.c_str());
        return failure(path, step, error);
    }
    syncDirectory(target);
    return std::nullopt;
}

// The old file `target`, if there is one, opened for writing (and for reading when its tail is
// kept); -1 with errno ENOENT when there is none. `tailReadable` says whether it could be opened
// for reading too.
int openOldFile(const std::string& target, bool keepTail, bool& tailReadable) {
    tailReadable = false;
    if (!keepTail) return openRegularForWriting(target);
    const int fd = openRegularForUpdate(target);
    if (fd >= 0 || errno != EACCES) {
        tailReadable = fd >= 0;
        return fd;
    }
    // A file the player may write but not read: its tail is kept by writing in place.
    return openRegularForWriting(target);
}

std::optional<std::string> writeFile(const std::string& path, std::span<const uint8_t> bytes,
                                     bool keepTail) {
    std::string target;
    if (!followLinks(path, target)) return failure(path, "cannot follow the link", errno);

    // The old file, if there is one: it must be a regular file the process may write to. The
    // rename alone would get round its permissions (it needs only the directory's) and drop
    // content the process could not even read.
    bool tailReadable = false;
    const int old = openOldFile(target, keepTail, tailReadable);
    if (old < 0 && errno != ENOENT) return failure(path, "cannot write", errno);
    struct stat oldInfo {};
    if (old >= 0) fstat(old, &oldInfo);
    const bool hasTail = old >= 0 && keepTail && oldInfo.st_size > static_cast<off_t>(bytes.size());

    std::optional<std::string> result;
    // A file with more than one name stays one file: a rename would leave the other names on
    // the old content.
    if (old >= 0 && (oldInfo.st_nlink > 1 || (hasTail && !tailReadable))) {
        result = rewriteInPlace(path, old, bytes, keepTail);
        close(old);
        return result;
    }
    std::string tempPath;
    const int fd = openTemporary(target, tempPath);
    if (fd < 0) {
        const int error = errno;
        result = old >= 0 ? rewriteInPlace(path, old, bytes, keepTail)
                          : failure(path, "cannot create a temporary file", error);
    } else if (!takeOverIdentity(fd, old >= 0 ? &oldInfo : nullptr)) {
        close(fd);
        unlink(tempPath.c_str());
        result = rewriteInPlace(path, old, bytes, keepTail);
    } else {
        result = writeThroughTemporary(path, target, fd, tempPath, bytes, hasTail ? old : -1);
    }
    if (old >= 0) close(old);
    return result;
}

}  // namespace

void setAtomicWriteHook(WriteHook hook) {
    writeHook() = std::move(hook);
}

std::optional<std::string> replaceFileAtomically(const std::string& path,
                                                 std::span<const uint8_t> bytes) {
    return writeFile(path, bytes, false);
}

std::optional<std::string> overwriteFileStart(const std::string& path,
                                              std::span<const uint8_t> bytes) {
    return writeFile(path, bytes, true);
}

void removeLeftoverTemporaries(const std::string& path) {
    std::string target;
    if (!followLinks(path, target)) return;
    const std::string dir = directoryOf(target);
    for (const std::string& name :
         namesOfGoneProcesses(dir, baseNameOf(target) + kTemporaryMark, false))
        unlink((dir + "/" + name).c_str());
}
