// Whole writes and flushes, through the hook that tests use to play a full or stuttering disk.
#include "files/file_writes.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

// Sends each write through one process-wide hook, or to write(2) when the hook is empty.
// writeOverStart rewinds the descriptor, hands the bytes to writeAll, cuts the old tail unless
// told to keep it, and ends in syncRetrying. Errors travel back as errno values.
WriteHook& writeHook() {
    static WriteHook hook;
    return hook;
}

ssize_t writeSome(int fd, const void* data, size_t count) {
    const WriteHook& hook = writeHook();
    return hook ? hook(fd, data, count) : write(fd, data, count);
}

}  // namespace

void setAtomicWriteHook(WriteHook hook) {
    writeHook() = std::move(hook);
}

int writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = writeSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Without this return, a write that keeps taking nothing would hold the loop forever.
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

int writeOverStart(int fd, std::span<const uint8_t> bytes, bool keepTail) {
    int error = lseek(fd, 0, SEEK_SET) == 0 ? writeAll(fd, bytes) : errno;
    // The cut waits for a complete write, so a failed one leaves the old tail in place.
    if (error == 0 && !keepTail && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        error = errno;
    return error == 0 ? syncRetrying(fd) : error;
}

bool outOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}
