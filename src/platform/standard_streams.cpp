// Filling closed standard descriptors and ignoring SIGPIPE and SIGXFSZ.
#include "platform/standard_streams.h"

#include <fcntl.h>

#include <cerrno>
#include <csignal>

bool secureStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is taken, which is this one: the lower ones are open by now.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd) return false;
    }
    std::signal(SIGPIPE, SIG_IGN);
    // A file size limit (ulimit -f) fails the write that crosses it (EFBIG, said in one line)
    // instead of ending the game: from the first write on, the recording's header included.
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
}
