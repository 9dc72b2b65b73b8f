// Xvfb started as a child of the process, which tells its display through -displayfd.
#include "private_x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mman.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

// Xvfb's standard error, kept to be shown when the server does not start, in a file that has no
// name and goes with the process however it ends: in memory on Linux, in the temporary folder
// elsewhere.
int unnamed_log() {
#ifdef __linux__
    return memfd_create("Xvfb's messages", MFD_CLOEXEC);
#else
    std::FILE* file = std::tmpfile();
    return file != nullptr ? dup(fileno(file)) : -1;
#endif
}

std::string last_line_of(int fd) {
    std::string text;
    char buffer[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

}  // namespace

XServer::XServer(const std::string& screen_size) { failure = start(screen_size); }

XServer::~XServer() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

std::string XServer::start(const std::string& screen_size) {
    if (!installed("Xvfb")) {
        return "Xvfb is not installed (Debian: xvfb; script/bootstrap test installs it)";
    }
    int display_pipe[2];
    if (pipe2(display_pipe, O_CLOEXEC) != 0) return "cannot start Xvfb: pipe failed";
    // Xvfb's end, which it inherits, above the standard streams that it is given.
    const int xvfb_end = fcntl(display_pipe[1], F_DUPFD, 3);
    close(display_pipe[1]);
    const int log = unnamed_log();
    const std::string display_fd = std::to_string(xvfb_end);
    // No TCP; on Linux only the abstract socket and no lock file, so the server leaves nothing
    // in /tmp. -noreset keeps it from resetting, and refusing connections for a moment, each
    // time its last client leaves.
    pid = start_process(
        {"Xvfb", "-displayfd", display_fd, "-screen", "0", screen_size + "x24", "-nolisten", "tcp",
#ifdef __linux__
         "-nolisten", "unix", "-nolock",
#endif
         "-noreset"},
        {-1, -1, log});
    close(xvfb_end);
    // An Xvfb that ends closes its end of the pipe, which ends the wait at once; one that hangs
    // is given up on after OSTREL_XVFB_WAIT seconds, 30 unless set.
    const char* wait = std::getenv("OSTREL_XVFB_WAIT");
    const int seconds = wait != nullptr && std::atoi(wait) > 0 ? std::atoi(wait) : 30;
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool hangs = false;
    while (pid > 0 && (number.empty() || number.back() != '\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{display_pipe[0], POLLIN, 0};
        char c;
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) == 0) {
            hangs = true;
            break;
        }
        if (read(display_pipe[0], &c, 1) != 1) break;
        number += c;
    }
    close(display_pipe[0]);
    std::string why;
    if (pid < 0) {
        why = "cannot start Xvfb: fork failed";
    } else if (number.empty() || number.back() != '\n') {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        const std::string said = log >= 0 ? last_line_of(log) : std::string();
        if (hangs) {
            why = "Xvfb did not start: it named no display in " + std::to_string(seconds) +
                  " s, and was ended";
        } else if (WIFEXITED(status)) {
            why =
                "Xvfb did not start: it exited with status " + std::to_string(WEXITSTATUS(status));
        } else {
            why = "Xvfb did not start: it ended without naming a display";
        }
        if (!said.empty()) why += "; its last line: " + said;
    } else {
        number.pop_back();
        name = ":" + number;
    }
    if (log >= 0) close(log);
    return why;
}

std::string start_private_x_server() {
    static XServer server("1280x1024");
    if (server.failure.empty()) setenv("DISPLAY", server.display().c_str(), 1);
    return server.failure;
}
