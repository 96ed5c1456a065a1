// Filling closed standard descriptors and ignoring SIGPIPE.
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
    return true;
}
