// Other programs that the tests, the benchmarks and the tools start: found on PATH, and started
// so that each ends with whatever started it, even when a signal ends that.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Whether `program` is found on PATH as an executable file, as execvp would find it.
bool installed(const std::string& program);

// Asks, on Linux, for SIGTERM when the thread that started this process ends; elsewhere does
// nothing. For a program whose starter may end without ending it, as ctest does when it is
// interrupted.
void end_with_starter();

// The descriptors that a started program gets as its standard input, output and error; -1 gives
// it /dev/null.
struct Streams {
    int in = -1, out = -1, err = -1;
};

// Starts `arguments` (the program is looked for on PATH when its name has no slash) with these
// streams and, when given, `environment` ("NAME=value" each) in place of this process's own. It
// inherits every other descriptor that is not close-on-exec, and ends with the thread that
// started it (end_with_starter). Returns once the program runs, or once it has failed to (it then
// exits with status 127); -1 when no process could be made.
pid_t start_process(const std::vector<std::string>& arguments, Streams streams = {},
                    const std::vector<std::string>* environment = nullptr);
