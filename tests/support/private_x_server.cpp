// Xvfb started as a child of the test program, which tells its display through -displayfd.
#include "private_x_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Xvfb's standard error, kept in an unlinked file in the temporary folder to be shown when the
// server does not start; it goes with the program however it ends.
int unlinked_log() {
    std::string path = testing::TempDir() + "ostrel-xvfb-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) unlink(path.c_str());
    return fd;
}

std::string last_line_of(int fd) {
    std::string text;
    char buffer[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

class PrivateXServer {
public:
    PrivateXServer() { failure = start(); }
    ~PrivateXServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    std::string failure;

private:
    std::string start() {
        int display_pipe[2];
        if (pipe(display_pipe) != 0) return "cannot start Xvfb: pipe failed";
        const int log = unlinked_log();
        const std::string display_fd = std::to_string(display_pipe[1]);
        // No TCP; on Linux only the abstract socket and no lock file, so the server leaves
        // nothing in /tmp. -noreset keeps it from resetting, and refusing connections for a
        // moment, each time its last client leaves.
        std::vector<const char*> argv = {"Xvfb",      "-displayfd",   display_fd.c_str(), "-screen",
                                         "0",         "1280x1024x24", "-nolisten",        "tcp",
#ifdef __linux__
                                         "-nolisten", "unix",         "-nolock",
#endif
                                         "-noreset",  nullptr};
        const pid_t parent = getpid();
        pid = fork();
        if (pid < 0) return "cannot start Xvfb: fork failed";
        if (pid == 0) {
#ifdef __linux__
            // The server ends with the test program, even one that a signal ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
#endif
            close(display_pipe[0]);
            const int null_fd = open("/dev/null", O_RDWR);
            dup2(null_fd, STDIN_FILENO);
            dup2(null_fd, STDOUT_FILENO);
            dup2(log >= 0 ? log : null_fd, STDERR_FILENO);
            execvp(argv[0], const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        close(display_pipe[1]);
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (number.empty() || number.back() != '\n') {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{display_pipe[0], POLLIN, 0};
            char c;
            if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0 ||
                read(display_pipe[0], &c, 1) != 1) {
                break;
            }
            number += c;
        }
        close(display_pipe[0]);
        std::string why;
        if (number.empty() || number.back() != '\n') {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            pid = -1;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                why = "Xvfb is not installed (Debian: xvfb; script/bootstrap test installs it)";
            } else {
                why = "Xvfb did not start" + (log >= 0 ? ": " + last_line_of(log) : std::string());
            }
        } else {
            number.pop_back();
            setenv("DISPLAY", (":" + number).c_str(), 1);
        }
        if (log >= 0) close(log);
        return why;
    }

    pid_t pid = -1;
};

}  // namespace

std::string start_private_x_server() {
    static PrivateXServer server;
    return server.failure;
}
