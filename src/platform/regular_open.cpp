// Non-blocking opens that keep only regular files.
#include "platform/regular_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Opens with O_NONBLOCK and keeps the descriptor only for a regular file, in the blocking mode
// that its reads and writes have anyway.
int openRegular(const char* path, int flags) {
    const int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Only a special file says ENXIO here (a FIFO with no reader opened for writing).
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

}  // namespace

int openRegularToRead(const char* path) {
    return openRegular(path, O_RDONLY);
}

int openRegularToWrite(const char* path) {
    // Emptied only once it is known to be a regular file.
    const int fd = openRegular(path, O_WRONLY | O_CREAT);
    if (fd >= 0 && ftruncate(fd, 0) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string whyNotOpened(int error) {
    return error == EINVAL ? "not a regular file" : std::strerror(error);
}

std::FILE* openRegularStream(const char* path, const char* mode) {
    const bool write = mode[0] == 'w';
    const int fd = write ? openRegularToWrite(path) : openRegularToRead(path);
    if (fd < 0) return nullptr;
    std::FILE* stream = fdopen(fd, mode);
    if (stream == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return stream;
}

SDL_RWops* openRegularRW(const char* path) {
    std::FILE* stream = openRegularStream(path, "rb");
    if (stream == nullptr) {
        SDL_SetError("%s", whyNotOpened(errno).c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);  // closing the SDL stream closes the file
    if (rw == nullptr) std::fclose(stream);
    return rw;
}
