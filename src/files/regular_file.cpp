// Opening the game's own files: links followed by hand, only regular files, never a blocking open.
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Linux follows at most 40 links in one path; a longer chain is taken for a circle.
constexpr int kMostLinks = 40;

// Times a file is looked up again when a link has taken its place between the look and the open:
// each needs someone to swap the file for a link at that very moment.
constexpr int kMostLookups = 8;

// Whether the link `link`, of which `info` tells, may be followed: its directory is the player's
// alone, or the link belongs to the player or to the directory's owner.
bool mayFollow(const std::string& link, const struct stat& info) {
    struct stat dir {};
    if (stat(directoryOf(link).c_str(), &dir) != 0) return false;
    const uid_t player = geteuid();
    const bool othersMayWrite = dir.st_uid != player || (dir.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !othersMayWrite || info.st_uid == player || info.st_uid == dir.st_uid;
}

}  // namespace

std::string directoryPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string directoryOf(const std::string& path) {
    const std::string part = directoryPart(path);
    return part.empty() ? "." : part;
}

int openRegularFile(const char* path, int flags, mode_t mode) {
    const int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        // Only a special file (a FIFO with no reader, a device that is not there) says ENXIO.
        if (errno == ENXIO) errno = EINVAL;
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        if (!mayFollow(target, info)) {
            errno = UntrustedLinkError;
            return false;
        }
        char link[4096];
        const ssize_t n = readlink(target.c_str(), link, sizeof link - 1);
        if (n < 0) return true;  // gone meanwhile: the path is what there is
        const std::string to(link, static_cast<size_t>(n));
        target = to.starts_with('/') ? to : directoryPart(target) + to;
    }
    errno = ELOOP;
    return false;
}

int openOwnFile(const std::string& path, int flags, std::string& target) {
    for (int lookup = 0; lookup < kMostLookups; ++lookup) {
        if (!followLinks(path, target)) return -1;
        const int fd = openRegularFile(target.c_str(), flags | O_NOFOLLOW);
        if (fd >= 0 || errno != ELOOP) return fd;
    }
    errno = ELOOP;
    return -1;
}

int openOwnFile(const std::string& path, int flags) {
    std::string target;
    return openOwnFile(path, flags, target);
}

int openRegularForReading(const std::string& path) {
    return openRegularFile(path.c_str(), O_RDONLY);
}

std::string whyNot(int error) {
    if (error == EINVAL) return "not a regular file";
    if (error == UntrustedLinkError)
        return "a symbolic link another user made in a shared directory, not followed";
    return std::strerror(error);
}

int createNewFile(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
}
