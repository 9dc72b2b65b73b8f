// Starting programs with fork and exec, each told to end with its starter through
// PR_SET_PDEATHSIG.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mman.h>
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Starts other programs and collects what they report. start_process builds argument arrays,
// forks, wires up the child's descriptors and learns through a close-on-exec pipe when the exec is
// over. read_first_line waits for one line under a deadline, and last_line_of rereads a log such
// as unnamed_log makes. The arrays made here borrow the strings' storage, so the strings must
// outlive them unchanged.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

bool installed(const std::string& program) {
    auto executable = [](const std::string& path) {
        struct stat file;
        return stat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) &&
               access(path.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos) return executable(program);
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/bin:/usr/bin");
    // An empty PATH entry stands for the current directory: "/bin::/usr/bin" also tries "./" plus
    // the name.
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (executable((folder.empty() ? "." : folder) + "/" + program)) return true;
    }
    return false;
}

void end_with_starter(int signal) {
#ifdef __linux__
    // A fork clears this setting and an ordinary exec keeps it, so start_process makes the request
    // in the child, between the two.
    prctl(PR_SET_PDEATHSIG, signal);
#else
    (void)signal;
#endif
}

pid_t start_process(const std::vector<std::string>& arguments, Streams streams,
                    const std::vector<std::string>* environment, Ending ending) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> argument_copy = arguments;
    std::vector<std::string> environment_copy =
        environment ? *environment : std::vector<std::string>{};
    const std::vector<char*> argv = c_strings(argument_copy);
    const std::vector<char*> envp = c_strings(environment_copy);
    // Closed by the exec, or by the child's exit when the exec fails: either ends the wait below.
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0) return -1;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        end_with_starter(ending.signal);
        // The starter may have ended before the request.
        if (getppid() != parent) _exit(1);
        if (ending.group >= 0 && setpgid(0, ending.group) != 0) _exit(127);
        // Each stream is first copied above 2, so that one that is already 0, 1 or 2 is not
        // overwritten before its turn.
        const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
        int from[] = {streams.in, streams.out, streams.err};
        // With out = 2 and err = 1, copying straight down would overwrite 1 or 2 before it was
        // read; from copies numbered 3 and up, the swap works.
        for (int& fd : from) fd = fcntl(fd < 0 ? null_fd : fd, F_DUPFD_CLOEXEC, 3);
        // dup2 leaves close-on-exec off on its target, so 0 to 2 survive the exec while the higher
        // copies close.
        for (int i = 0; i < 3; ++i) dup2(from[i], i);
        if (environment) {
            execvpe(argv[0], argv.data(), envp.data());
        } else {
            execvp(argv[0], argv.data());
        }
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(127);
    }
    // While the parent held its own write end, the read below would never see the end of the pipe.
    close(started[1]);
    if (pid > 0) {
        char byte;
        while (read(started[0], &byte, 1) < 0 && errno == EINTR) {
        }
    }
    close(started[0]);
    return pid;
}

FirstLine read_first_line(int fd, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    FirstLine line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd readable{fd, POLLIN, 0};
        // Under a millisecond left counts as timed out; a negative timeout would make poll wait
        // for ever.
        const int ready = left.count() > 0 ? poll(&readable, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            line.timed_out = true;
            return line;
        }
        char c;
        // One byte at a time, so whatever follows the newline stays in the pipe. If the pipe ends
        // first, the partial text is returned with both flags false.
        if (read(fd, &c, 1) != 1) return line;
        if (c == '\n') {
            line.complete = true;
            return line;
        }
        line.text += c;
    }
}

int unnamed_log() {
#ifdef __linux__
    return memfd_create("messages", MFD_CLOEXEC);
#else
    std::FILE* file = std::tmpfile();
    return file != nullptr ? dup(fileno(file)) : -1;
#endif
}

std::string last_line_of(int fd) {
    if (fd < 0) return {};
    std::string text;
    char buffer[4096];
    // Copies of a descriptor share one file offset, which writing has left at the end.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Without a newline rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned.
    return text.substr(text.rfind('\n') + 1);
}
