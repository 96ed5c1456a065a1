// Locking a file that is replaced by rename: the lock is on the old file's inode, so after the
// lock is had the path is looked at again, and a lock on a file that has been replaced meanwhile
// is let go and taken anew on the file now there.
#include "files/file_lock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "files/regular_file.h"

namespace {

// About five seconds of 10 ms waits: a copy writes 200 bytes in far less, so a lock held that
// long is not coming free.
constexpr int kLockAttempts = 500;
// Replacements seen one after another before giving up (each needs another copy's write).
constexpr int kReopenAttempts = 100;

LockWaitHook gWaitHook = nullptr;

void waitALittle() {
    if (gWaitHook != nullptr) {
        gWaitHook();
        return;
    }
    const timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
}

// Opens the file there, making it when there is none (and some other copy does not make it
// first). Returns the descriptor or -1 with errno, ENOENT when there is none and none can be
// made (the write that follows says why).
int openOrMake(const std::string& target) {
    for (;;) {
        const int fd = openRegularForReading(target);
        if (fd >= 0 || errno != ENOENT) return fd;
        const int made = createNewFile(target);
        if (made >= 0) {
            close(made);
        } else if (errno != EEXIST) {
            errno = ENOENT;
            return -1;
        }
    }
}

// Takes the lock, waiting in small steps. Returns 0, or the errno that stopped it.
int lockWaiting(int fd) {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return errno;
        waitALittle();
    }
    return EWOULDBLOCK;
}

bool stillThere(int fd, const std::string& target) {
    struct stat locked {};
    struct stat there {};
    return fstat(fd, &locked) == 0 && stat(target.c_str(), &there) == 0 &&
           locked.st_dev == there.st_dev && locked.st_ino == there.st_ino;
}

}  // namespace

void setLockWaitHook(LockWaitHook hook) {
    gWaitHook = hook;
}

int openLocked(const std::string& path) {
    std::string target;
    if (!followLinks(path, target)) return -1;
    for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
        const int fd = openOrMake(target);
        if (fd < 0) return -1;
        const int error = lockWaiting(fd);
        // A file system without locks (some network ones): the write is still whole.
        if (error == ENOLCK || error == EINVAL || error == EOPNOTSUPP) return fd;
        if (error != 0) {
            close(fd);
            errno = error;
            return -1;
        }
        if (stillThere(fd, target)) return fd;
        close(fd);
    }
    errno = EWOULDBLOCK;
    return -1;
}
