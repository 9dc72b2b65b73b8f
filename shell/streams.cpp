// Descriptors 0 to 2 and SIGPIPE on POSIX systems, which Windows has no trouble with; and the
// buffering of standard output.
#include "shell/streams.h"

#include <cstdio>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

void ignore_broken_pipes() {
#if !defined(_WIN32)
    signal(SIGPIPE, SIG_IGN);
#endif
}

void open_closed_standard_streams() {
#if !defined(_WIN32)
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free descriptor: this one, since those below it are open.
        open("/dev/null", O_RDWR);
    }
#endif
}

void buffer_standard_output_by_line() {
#if defined(_WIN32)
    // Windows' C runtime takes line buffering for full buffering: no buffer at all instead.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
#else
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
#endif
}
