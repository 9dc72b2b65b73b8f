// Descriptors 0 to 2 and SIGPIPE on POSIX systems; Windows has neither problem.
#include "shell/streams.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

void guard_standard_streams() {
#if !defined(_WIN32)
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free descriptor: this one, since those below it are open.
        open("/dev/null", O_RDWR);
    }
    signal(SIGPIPE, SIG_IGN);
#endif
}
