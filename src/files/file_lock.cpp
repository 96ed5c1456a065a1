// Locking a file that is replaced by rename: the lock is on the old file's inode, so after the
// lock is had the path is looked at again, and a lock on a file that has been replaced meanwhile
// is let go and taken anew on the file now there.
#include "files/file_lock.h"

#include <fcntl.h>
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

// Opens the file `path` names, making it when there is none (and some other copy does not make it
// first). `target` is the file's own path.
LockedFile openOrMake(const std::string& path, std::string& target) {
    for (;;) {
        const int fd = openOwnFile(path, O_RDONLY, target);
        if (fd >= 0) return {fd, 0, false};
        if (errno != ENOENT) return {-1, errno, false};
        const int made = createNewFile(target);
        if (made >= 0) {
            close(made);
        } else if (errno != EEXIST) {
            return {-1, errno, true};
        }
    }
}

// Whether the file `target` names, itself and not through a link, is the open one.
bool stillThere(int fd, const std::string& target) {
    struct stat locked {};
    struct stat there {};
    return fstat(fd, &locked) == 0 && lstat(target.c_str(), &there) == 0 &&
           locked.st_dev == there.st_dev && locked.st_ino == there.st_ino;
}

}  // namespace

void setLockWaitHook(LockWaitHook hook) {
    gWaitHook = hook;
}

int lockExclusively(int fd, int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return errno;
        if (attempt + 1 < attempts) waitALittle();
    }
    return EWOULDBLOCK;
}

bool keepsNoLocks(int error) {
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP;
}

LockedFile openLocked(const std::string& path, bool wait) {
    for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
        std::string target;
        LockedFile file = openOrMake(path, target);
        if (file.fd < 0) return file;
        const int error = lockExclusively(file.fd, wait ? kLockAttempts : 1);
        // A file system without locks: the write is still whole.
        if (keepsNoLocks(error)) return file;
        if (error != 0) {
            close(file.fd);
            return {-1, error, false};
        }
        if (stillThere(file.fd, target)) return file;
        close(file.fd);
    }
    return {-1, EWOULDBLOCK, false};
}
