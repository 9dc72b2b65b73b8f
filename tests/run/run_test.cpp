// What a test run does where the machine is against it: an Xvfb that is installed but cannot
// start, and a ctest that is interrupted, as a build farm's timeout does it, while its tests have
// programs running.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "skip_unless_installed.h"
#include "viewer.h"

namespace {

using Clock = std::chrono::steady_clock;

int milliseconds_until(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// What comes through `fd` until its end, a line when `one_line`, or two minutes, whichever comes
// first.
std::string read_from(int fd, bool one_line = false) {
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    std::string text;
    char buffer[4096];
    for (pollfd readable{fd, POLLIN, 0}; !(one_line && text.find('\n') != std::string::npos) &&
                                         poll(&readable, 1, milliseconds_until(deadline)) > 0;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

TEST(TestRun, WithXvfbThereButUnableToStartTheDisplayTestsFailSayingWhyAndWithoutItTheySkip) {
    struct Case {
        const char* name;
        std::string path;  // PATH for the display tests
        int status;
        const char* says;
        const char* result;
    };
    const std::string here = OSTREL_RUN_TESTS_DIR;
    // The hanging one is given up on after a second.
    const Case cases[] = {
        {"an Xvfb that exits 1", here + "/broken_xvfb", 1,
         "no X server: Xvfb did not start: it exited with status 1; its last line: Xvfb "
         "stand-in: cannot start",
         "[  FAILED  ]"},
        {"an Xvfb that hangs", here + "/hanging_xvfb", 1,
         "no X server: Xvfb did not start: it named no display in 1 s, and was ended; its last "
         "line: Xvfb stand-in: waiting",
         "[  FAILED  ]"},
        {"no Xvfb", here, 77, "Xvfb is not installed", "[  SKIPPED ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> environment =
            environment_with({"PATH=" + c.path, "OSTREL_XVFB_WAIT=1"});
        Viewer display_tests({"--gtest_filter=RealWindow.*"}, &environment, OSTREL_RENDER_TESTS);
        EXPECT_EQ(display_tests.wait_for_exit(Seconds(120)), c.status) << display_tests.errors();
        const std::string& output = display_tests.output();
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_NE(output.find(std::string(c.result) + " RealWindow."), std::string::npos) << output;
    }
}

struct Process {
    pid_t pid;
    std::string name;  // as the kernel gives it, at most 15 characters
};

// Every process below `ancestor`, read from /proc.
std::vector<Process> descendants_of(pid_t ancestor) {
    std::multimap<pid_t, Process> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        if (!std::getline(file, stat)) continue;
        // "pid (name) state ppid ...", where the name may hold spaces and parentheses.
        const size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        char state;
        pid_t parent;
        if (rest >> state >> parent) {
            children.emplace(parent, Process{static_cast<pid_t>(std::stol(stat)),
                                             stat.substr(open + 1, close - open - 1)});
        }
    }
    std::vector<Process> found;
    std::vector<pid_t> parents = {ancestor};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (auto [at, last] = children.equal_range(parent); at != last; ++at) {
            found.push_back(at->second);
            parents.push_back(at->second.pid);
        }
    }
    return found;
}

// A pidfd for each process, which becomes readable when the process ends; taken while they run,
// so that none can be another process that took a pid over.
std::vector<pollfd> endings_of(const std::vector<Process>& processes) {
    std::vector<pollfd> endings;
    for (const Process& process : processes) {
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, process.pid, 0));
        // ESRCH: it has ended already.
        EXPECT_TRUE(pidfd >= 0 || errno == ESRCH) << "pidfd_open: " << std::strerror(errno);
        endings.push_back({pidfd, POLLIN, 0});
    }
    return endings;
}

// Waits for the processes to end: the names of those still running after a minute, which it
// then ends.
std::string survivors(const std::vector<Process>& processes, std::vector<pollfd>& endings) {
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    auto running = [&] {
        return std::any_of(endings.begin(), endings.end(),
                           [](const pollfd& end) { return end.fd >= 0; });
    };
    while (running() && poll(endings.data(), endings.size(), milliseconds_until(deadline)) > 0) {
        for (pollfd& end : endings) {
            if (end.fd >= 0 && (end.revents & POLLIN)) {
                close(end.fd);
                end.fd = -1;
            }
        }
    }
    std::string names;
    for (size_t i = 0; i < processes.size(); ++i) {
        if (endings[i].fd < 0) continue;
        names += " " + processes[i].name;
        kill(processes[i].pid, SIGKILL);
        close(endings[i].fd);
    }
    return names;
}

TEST(TestRun, WhatTheTestsStartedEndsWhenCtestIsInterrupted) {
    for (const char* program : {"Xvfb", "openbox", "valgrind"}) {
        skip_unless_installed(program);
        if (IsSkipped()) return;
    }
    // ctest runs the tests that CTestTestfile.cmake lists in the folder it is given.
    std::string folder = testing::TempDir() + "interrupted-run-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr) << "cannot make a folder in " << testing::TempDir();
    std::ofstream(folder + "/CTestTestfile.cmake")
        << "add_test(blocks \"" OSTREL_BLOCKING_TESTS "\")\n";
    int ready[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    // The blocking test's end, which ctest passes down to it.
    const int its_end = fcntl(ready[1], F_DUPFD, 3);
    close(ready[1]);
    const std::vector<std::string> environment =
        environment_with({"OSTREL_READY_FD=" + std::to_string(its_end)});
    const pid_t ctest = start_process({OSTREL_CTEST, "--test-dir", folder}, {}, &environment);
    close(its_end);
    ASSERT_NE(ctest, -1);
    const std::string said = read_from(ready[0], true);
    close(ready[0]);

    const std::vector<Process> started = descendants_of(ctest);
    std::vector<pollfd> endings = endings_of(started);
    kill(ctest, SIGINT);
    waitpid(ctest, nullptr, 0);
    const std::string left = survivors(started, endings);
    std::filesystem::remove_all(folder);

    ASSERT_EQ(said, "ready\n") << "the blocking test did not start all it starts";
    std::string names;
    for (const Process& process : started) names += " " + process.name + " ";
    for (const char* name : {" blocking_tests ", " Xvfb ", " openbox ", " ostrel "}) {
        EXPECT_NE(names.find(name), std::string::npos)
            << name << "is not among the run's processes:" << names;
    }
    // Valgrind's process is named as it was started (valgrind), as the program that Debian's
    // valgrind script runs (valgrind.bin), or after its tool once it runs it
    // (memcheck-amd64-linux), depending on the moment it is seen.
    EXPECT_TRUE(std::any_of(started.begin(), started.end(),
                            [](const Process& process) {
                                return process.name == "valgrind" ||
                                       process.name == "valgrind.bin" ||
                                       process.name.rfind("memcheck-", 0) == 0;
                            }))
        << "valgrind is not among the run's processes:" << names;
    EXPECT_EQ(left, "") << "still running a minute after ctest was interrupted";
}

}  // namespace
