// Write to a temporary beside the target, flush it to the disk, rename it over the target.
#include "files/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

WriteHook& writeHook() {
    static WriteHook hook;
    return hook;
}

ssize_t writeSome(int fd, const void* data, size_t count) {
    const WriteHook& hook = writeHook();
    return hook ? hook(fd, data, count) : write(fd, data, count);
}

std::string failure(const std::string& path, const char* what, int error) {
    return path + ": " + what + ": " + std::strerror(error);
}

// The directory that holds `path`, for the flush of the rename.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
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

// Opens a fresh temporary beside `path`. The name carries the process id and a counter, and
// O_EXCL makes sure a leftover of an earlier run is never written into.
int openTemporary(const std::string& path, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + ".new." + std::to_string(getpid()) + "." + std::to_string(counter++);
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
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

// A file the process may not write to must not be replaced either: the rename would get round
// its permissions (it only needs the directory's) and drop content the process could not even
// read. Returns 0 when the file may be written or does not exist yet, or the errno that says no.
int refusalToWrite(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return 0;
    }
    return errno == ENOENT ? 0 : errno;
}

}  // namespace

void setAtomicWriteHook(WriteHook hook) {
    writeHook() = std::move(hook);
}

std::optional<std::string> replaceFileAtomically(const std::string& path,
                                                 std::span<const uint8_t> bytes) {
    if (const int refused = refusalToWrite(path)) return failure(path, "cannot write", refused);
    std::string tempPath;
    const int fd = openTemporary(path, tempPath);
    if (fd < 0) return failure(path, "cannot create a temporary file", errno);

    const char* step = "cannot write";
    int error = writeAll(fd, bytes);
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
    if (error == 0 && rename(tempPath.c_str(), path.c_str()) != 0) {
        step = "cannot replace";
        error = errno;
    }
    if (error != 0) {
        unlink(tempPath.c_str());
        return failure(path, step, error);
    }
    syncDirectory(path);
    return std::nullopt;
}
