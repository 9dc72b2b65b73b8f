// What a test run does where the machine is against it: an Xvfb that is installed but cannot
// start, and a ctest that is interrupted, as a build farm's timeout does it, while its tests have
// programs running: the display tests, and the configure checks in the middle of their cmake.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "skip_unless_installed.h"
#include "viewer.h"
#include "window_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

int milliseconds_until(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

enum class Read { enough, ended, out_of_time };

// Reads what comes through the pipes `from` into `texts`, one each, until `enough` holds for
// them, every pipe has ended, or `limit` has passed, and says which.
Read read_until(const std::vector<int>& from, std::vector<std::string>& texts,
                const std::function<bool()>& enough, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    std::vector<pollfd> pipes;
    for (const int fd : from) pipes.push_back({fd, POLLIN, 0});
    texts.resize(from.size());
    char buffer[4096];
    while (!enough()) {
        if (std::all_of(pipes.begin(), pipes.end(), [](const pollfd& end) { return end.fd < 0; })) {
            return Read::ended;
        }
        if (poll(pipes.data(), pipes.size(), milliseconds_until(deadline)) <= 0) {
            return Read::out_of_time;
        }
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
            const ssize_t n = read(pipes[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i].append(buffer, static_cast<size_t>(n));
            } else {
                pipes[i].fd = -1;
            }
        }
    }
    return Read::enough;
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

// A ctest run of the tests that CTestTestfile.cmake in `folder` lists, with `options`; its
// standard output comes through `output`. The tests are told, through OSTREL_READY_FD, a pipe
// on which they say how far they are, which comes through `said` when `tells` is set.
struct CtestRun {
    CtestRun(const std::string& folder, const std::vector<std::string>& options, bool tells) {
        int ready[2], out[2];
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        // The tests' end, which ctest passes down to them.
        const int their_end = fcntl(ready[1], F_DUPFD, 3);
        close(ready[1]);
        std::vector<std::string> arguments = {OSTREL_CTEST, "--test-dir", folder};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const std::vector<std::string> environment = environment_with(
            {tells ? "OSTREL_READY_FD=" + std::to_string(their_end) : "OSTREL_READY_FD"});
        pid = start_process(arguments, {-1, out[1], out[1]}, &environment);
        close(their_end);
        close(out[1]);
        said = ready[0];
        output = out[0];
    }
    ~CtestRun() {
        if (said >= 0) close(said);
        if (output >= 0) close(output);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Interrupts it, as Ctrl-C or a build farm's timeout does, and waits for it to end: it then
    // ends without ending its tests.
    void interrupt() {
        kill(pid, SIGINT);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    // Waits for it to end, reading its output: its exit status, -1 when it runs on.
    int status(std::string& out) {
        std::vector<std::string> texts;
        const Read read = read_until(
            {output}, texts, [] { return false; }, std::chrono::minutes(10));
        out = texts[0];
        int raw = 0;
        if (read != Read::ended || waitpid(pid, &raw, 0) != pid) return -1;
        pid = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    pid_t pid = -1;
    int said = -1, output = -1;
};

// Makes this process the reaper of what the processes it starts leave behind, while it lives:
// a program that a daemon starts and leaves (as D-Bus starts xfwm4's settings daemon) is then
// among this process's descendants too.
struct Reaper {
    Reaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~Reaper() {
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
};

// The names of `processes`, each between spaces.
std::string names_of(const std::vector<Process>& processes) {
    std::string names;
    for (const Process& process : processes) names += " " + process.name + " ";
    return names;
}

TEST(TestRun, WhatTheTestsStartedEndsWhenCtestIsInterrupted) {
    for (const char* program : {"Xvfb", "valgrind"}) {
        skip_unless_installed(program);
        if (IsSkipped()) return;
    }
    for (const char* manager : {"openbox", "icewm", "fluxbox", "xfwm4"}) {
        for (const std::string& program : WindowManager::programs(manager)) {
            skip_unless_installed(program);
            if (IsSkipped()) return;
        }
    }
    // ctest runs the tests that CTestTestfile.cmake lists in the folder it is given.
    std::string folder = testing::TempDir() + "interrupted-run-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr) << "cannot make a folder in " << testing::TempDir();
    std::ofstream(folder + "/CTestTestfile.cmake")
        << "add_test(blocks \"" OSTREL_BLOCKING_TESTS "\")\n";
    const Reaper reaper;
    CtestRun ctest(folder, {}, true);
    ASSERT_NE(ctest.pid, -1);
    std::vector<std::string> texts;
    read_until(
        {ctest.said}, texts, [&] { return texts[0].find('\n') != std::string::npos; },
        std::chrono::minutes(4));

    const std::vector<Process> started = descendants_of(getpid());
    std::vector<pollfd> endings = endings_of(started);
    ctest.interrupt();
    const std::string left = survivors(started, endings);
    std::filesystem::remove_all(folder);

    ASSERT_EQ(texts[0], "ready\n") << "the blocking test did not start all it starts";
    const std::string names = names_of(started);
    for (const char* name : {" blocking_tests ", " Xvfb ", " openbox ", " icewm ", " fluxbox ",
                             " xfwm4 ", " dbus-daemon ", " xfconfd ", " ostrel "}) {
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

#if defined(OSTREL_INTERRUPTED_CONFIGURE)
TEST(TestRun, TheConfigureChecksEndWhenCtestIsInterruptedAndARerunStraightAfterPasses) {
    // The checks in a ctest folder of their own, with a cmake that, once it has configured a
    // tree, says which and waits to be ended, as a long build does.
    const std::string folder = OSTREL_INTERRUPTED_CONFIGURE;
    const std::vector<std::string> checks = {"packager_settings", "clang_libcxx", "turkish_locale"};
    const std::vector<std::string> at_once = {"-j", std::to_string(checks.size())};
    const Reaper reaper;
    std::vector<std::string> texts;
    {
        CtestRun ctest(folder, at_once, true);
        ASSERT_NE(ctest.pid, -1);
        // In their middle: each check is in that cmake, or has ended (one skips where what it
        // needs is not installed).
        auto in_their_middle = [&] {
            return std::all_of(checks.begin(), checks.end(), [&](const std::string& check) {
                return texts[0].find(folder + "/" + check + "/") != std::string::npos ||
                       texts[1].find(": " + check + " ") != std::string::npos;
            });
        };
        const bool middle = read_until({ctest.said, ctest.output}, texts, in_their_middle,
                                       std::chrono::minutes(5)) == Read::enough;

        const std::vector<Process> started = descendants_of(getpid());
        std::vector<pollfd> endings = endings_of(started);
        ctest.interrupt();
        const std::string left = survivors(started, endings);
        ASSERT_TRUE(middle) << "not every check reached cmake; ctest said:\n" << texts[1];
        EXPECT_EQ(left, "") << "still running a minute after ctest was interrupted";
    }

    std::vector<std::string> showing_failures = at_once;
    showing_failures.push_back("--output-on-failure");
    CtestRun rerun(folder, showing_failures, false);
    ASSERT_NE(rerun.pid, -1);
    std::string output;
    EXPECT_EQ(rerun.status(output), 0) << output;
}
#endif

}  // namespace
