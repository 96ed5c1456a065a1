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

// The directory part of `path` with its slash ("" for a bare name).
std::string directoryPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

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
        char link[4096];
        const ssize_t n = readlink(target.c_str(), link, sizeof link - 1);
        if (n < 0) return true;  // gone meanwhile: the path is what there is
        const std::string to(link, static_cast<size_t>(n));
        target = to.starts_with('/') ? to : directoryPart(target) + to;
    }
    errno = ELOOP;
    return false;
}

int openRegularForReading(const std::string& path) {
    return openRegularFile(path.c_str(), O_RDONLY);
}

int openRegularForWriting(const std::string& path) {
    return openRegularFile(path.c_str(), O_WRONLY);
}

int openRegularForUpdate(const std::string& path) {
    return openRegularFile(path.c_str(), O_RDWR);
}

std::string whyNot(int error) {
    return error == EINVAL ? "not a regular file" : std::strerror(error);
}

int createNewFile(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
}
