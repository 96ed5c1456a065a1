// Repeated reads into one buffer until it is full or the file has no more.
#include "files/read_prefix.h"

#include <unistd.h>

#include <cerrno>

PrefixRead readPrefix(int fd, std::span<uint8_t> bytes) {
    PrefixRead result;
    while (result.got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + result.got, bytes.size() - result.got);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.failed = true;
            break;
        }
        if (n == 0) break;
        result.got += static_cast<std::size_t>(n);
    }
    return result;
}
