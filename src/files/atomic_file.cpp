// Write to a temporary beside the target, flush it to the disk, rename it over the target.
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "files/file_writes.h"
#include "files/process_files.h"
#include "files/regular_file.h"
#include "files/side_files.h"

namespace {

constexpr const char* kTemporaryMark = ".new.";

// The old file's tail is copied to the temporary in pieces of this size.
constexpr size_t kTailChunkBytes = 64 * 1024;

std::string failure(const std::string& path, const char* what, int error, const char* note = "") {
    return path + ": " + what + ": " + whyNot(error) + note;
}

std::string baseNameOf(const std::string& path) {
    return path.substr(directoryPart(path).size());
}

// Opens a fresh temporary beside `path`. The name carries the process id (so that a leftover
// can be told from the temporary of a copy still running) and a counter, and O_EXCL makes sure
// a leftover of an earlier run, or a link another user put there, is never written into.
int openTemporary(const std::string& path, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath =
            path + kTemporaryMark + std::to_string(getpid()) + "." + std::to_string(counter++);
        const int fd = createNewFile(tempPath);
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

// Whether the open file carries extended attributes that a new file made in its place would not
// get: an access ACL, or any other but the security label. A file system that keeps none says so
// with an error, and so does the browser's, which has no call for them.
bool carriesAttributes(int fd) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    return false;
#else
    // The security label that the system gives every new file of its own accord.
    constexpr std::string_view kSecurityLabel = "security.selinux";
    std::vector<char> names(256);
    ssize_t n = 0;
    while ((n = flistxattr(fd, names.data(), names.size())) < 0 && errno == ERANGE) {
        const ssize_t needed = flistxattr(fd, nullptr, 0);
        if (needed < 0) return false;
        names.resize(static_cast<size_t>(needed) + 1);
    }
    for (ssize_t at = 0; at < n;) {
        const std::string_view name(names.data() + at);
        if (name != kSecurityLabel) return true;
        at += static_cast<ssize_t>(name.size()) + 1;
    }
    return false;
#endif
}

// The slow way, for a file that cannot be replaced by another: the bytes over the old ones,
// then (unless what follows them is kept) the end cut where they end, then flushed. A crash in
// the middle can leave a mix, but the file stays the one that is shared, and the score is not
// lost. `note` ends the line of a failure.
std::optional<std::string> rewriteInPlace(const std::string& path, int fd,
                                          std::span<const uint8_t> bytes, bool keepTail,
                                          const char* note = "") {
    const int error = writeOverStart(fd, bytes, keepTail);
    if (error != 0) return failure(path, "cannot write", error, note);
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

// A step of a write that failed, with its errno; error 0 when every step was done.
struct FailedStep {
    const char* what = "";
    int error = 0;
};

// Writes the temporary whole (the new bytes, then the old file's tail from `tailOf`, or none
// when it is -1), flushes it and renames it over `target`. On failure the temporary is removed.
FailedStep writeThroughTemporary(const std::string& target, int fd, const std::string& tempPath,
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
        return {step, error};
    }
    syncDirectory(target);
    return {};
}

// The old file `path` names (through the links openOwnFile follows), if there is one, opened for
// writing (and for reading when its tail is kept); -1 with errno ENOENT when there is none.
// `target` is its own path; `tailReadable` says whether it could be opened for reading too.
int openOldFile(const std::string& path, bool keepTail, bool& tailReadable, std::string& target) {
    tailReadable = false;
    if (!keepTail) return openOwnFile(path, O_WRONLY, target);
    const int fd = openOwnFile(path, O_RDWR, target);
    if (fd >= 0 || errno != EACCES) {
        tailReadable = fd >= 0;
        return fd;
    }
    // A file the player may write but not read: its tail is kept by writing in place.
    return openOwnFile(path, O_WRONLY, target);
}

std::optional<std::string> writeFile(const std::string& path, std::span<const uint8_t> bytes,
                                     bool keepTail) {
    // The old file, if there is one: it must be a regular file the process may write to. The
    // rename alone would get round its permissions (it needs only the directory's) and drop
    // content the process could not even read.
    std::string target;
    bool tailReadable = false;
    const int old = openOldFile(path, keepTail, tailReadable, target);
    const int openError = errno;
    if (old < 0 && openError != ENOENT) {
        return failure(path, openError == ELOOP ? "cannot follow the link" : "cannot write",
                       openError);
    }
    struct stat oldInfo {};
    if (old >= 0) fstat(old, &oldInfo);
    const bool hasTail = old >= 0 && keepTail && oldInfo.st_size > static_cast<off_t>(bytes.size());

    std::optional<std::string> result;
    // A file with more than one name stays one file: a rename would leave the other names on
    // the old content. So does a file with an access ACL or other extended attributes, which
    // the new file would not have.
    if (old >= 0 &&
        (oldInfo.st_nlink > 1 || (hasTail && !tailReadable) || carriesAttributes(old))) {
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
        const FailedStep failed =
            writeThroughTemporary(target, fd, tempPath, bytes, hasTail ? old : -1);
        // With no room for a temporary, the new bytes can still go over the old ones, which
        // take no more room, and the score or the herd is not lost.
        const bool overOldBytes = old >= 0 && oldInfo.st_size >= static_cast<off_t>(bytes.size());
        if (outOfSpace(failed.error) && overOldBytes) {
            result = rewriteInPlace(path, old, bytes, keepTail, ", not even over the old bytes");
        } else if (failed.error != 0) {
            result = failure(path, failed.what, failed.error);
        }
    }
    if (old >= 0) close(old);
    return result;
}

}  // namespace

std::optional<std::string> replaceFileAtomically(const std::string& path,
                                                 std::span<const uint8_t> bytes) {
    return writeFile(path, bytes, false);
}

std::optional<std::string> overwriteFileStart(const std::string& path,
                                              std::span<const uint8_t> bytes) {
    return writeFile(path, bytes, true);
}

int writeNewFile(const std::string& path, std::span<const uint8_t> bytes) {
    const int fd = createNewFile(path);
    if (fd < 0) return errno;
    int error = writeAll(fd, bytes);
    if (error == 0) error = syncRetrying(fd);
    if (close(fd) != 0 && errno != EINTR && error == 0) error = errno;
    if (error != 0) unlink(path.c_str());
    return error;
}

std::optional<std::string> removeLeftoverTemporaries(const std::string& path) {
    std::string target;
    if (!followLinks(path, target)) return std::nullopt;
    const std::string dir = directoryPart(target);
    PassedOver passed;
    for (const std::string& name :
         namesOfGoneProcesses(directoryOf(target), baseNameOf(target) + kTemporaryMark)) {
        const std::string leftover = dir + name;
        struct stat info {};
        if (lstat(leftover.c_str(), &info) != 0) continue;
        if (const char* what = notASideFile(info)) {
            passed.add(leftover, what);
        } else {
            unlink(leftover.c_str());
        }
    }
    return passed.line();
}
