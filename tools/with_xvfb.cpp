// Runs a command on an X server of its own, the one the display tests start
// (private_x_server.h), which ends with it: `with_xvfb COMMAND [ARGUMENT...]` ends with the
// command's status, or with 1 when the server cannot start. script/with-xvfb runs it.
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "private_x_server.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: with_xvfb COMMAND [ARGUMENT...]\n";
        return 2;
    }
    const std::string failure = start_private_x_server();
    if (!failure.empty()) {
        std::cerr << "with_xvfb: " << failure << "\n";
        return 1;
    }
    const pid_t command = start_process(std::vector<std::string>(argv + 1, argv + argc),
                                        {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO});
    int status = 0;
    if (command < 0 || waitpid(command, &status, 0) != command) {
        std::cerr << "with_xvfb: cannot run " << argv[1] << "\n";
        return 1;
    }
    // As a shell gives it: 128 and the signal's number for a command that a signal ended.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
