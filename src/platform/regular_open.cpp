// Non-blocking opens that keep only regular files.
#include "platform/regular_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int openRegularToWrite(const char* path) {
    // Emptied only once it is known to be a regular file.
    const int fd = openRegularFile(path, O_WRONLY | O_CREAT, 0666);
    if (fd >= 0 && ftruncate(fd, 0) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::FILE* openRegularStream(const char* path, const char* mode) {
    const bool write = mode[0] == 'w';
    const int fd = write ? openRegularToWrite(path) : openRegularForReading(path);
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
        SDL_SetError("%s", whyNot(errno).c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);  // closing the SDL stream closes the file
    if (rw == nullptr) std::fclose(stream);
    return rw;
}
