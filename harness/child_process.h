// Other programs that the tests, the benchmarks and the tools start: found on PATH, and started
// so that each ends with whatever started it, even when a signal ends that.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Whether `program` is found on PATH as an executable file, as execvp would find it.
bool installed(const std::string& program);

// Asks, on Linux, for `signal` when the thread that started this process ends; elsewhere does
// nothing. For a program whose starter may end without ending it, as ctest does when it is
// interrupted.
void end_with_starter(int signal = SIGTERM);

// The descriptors that a started program gets as its standard input, output and error; -1 gives
// it /dev/null.
struct Streams {
    int in = -1, out = -1, err = -1;
};

// How a started program ends with its starter: the signal it gets (SIGKILL for one that can hang
// on SIGTERM), and the process group it goes into: -1 its starter's, 0 a new one that it leads
// (which then holds what it starts, to be ended at once), else that group.
struct Ending {
    int signal = SIGTERM;
    pid_t group = -1;
};

// Starts `arguments` (the program is looked for on PATH when its name has no slash) with these
// streams and, when given, `environment` ("NAME=value" each) in place of this process's own. It
// inherits every other descriptor that is not close-on-exec, and ends with the thread that
// started it (end_with_starter). Returns once the program runs, or once it has failed to (it then
// exits with status 127); -1 when no process could be made.
pid_t start_process(const std::vector<std::string>& arguments, Streams streams = {},
                    const std::vector<std::string>* environment = nullptr, Ending ending = {});

// A line that a started program writes on a pipe to say that it is ready (Xvfb its display,
// dbus-daemon its address): what came through `fd` up to the first newline, without it.
struct FirstLine {
    std::string text;
    bool complete = false;   // the newline came
    bool timed_out = false;  // else the pipe ended first
};
FirstLine read_first_line(int fd, std::chrono::milliseconds limit);

// A file for a started program's messages, with no name, that goes with this process however
// it ends: in memory on Linux, in the temporary folder elsewhere; -1 when none can be made.
int unnamed_log();

// The last line that was written to such a file, without its newline.
std::string last_line_of(int fd);
