// --help and --version, answered before GLUT starts, so that neither needs a display.
#include "shell/command_line.h"

#include <cstdio>
#include <cstring>

namespace {

const char usage[] =
    "Usage: ostrel [--help | --version | GLUT options]\n"
    "A small interactive 3-D scene viewer: boxes and labels placed by pins, driven from the\n"
    "keyboard in one window. The keys are listed in \"man ostrel\".\n"
    "--help and --version count only as the first argument; every other command line goes to\n"
    "GLUT, which takes the options it knows, such as -display NAME or -iconic.\n";

}  // namespace

bool answer_own_option(int argc, char** argv) {
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs("ostrel " OSTREL_VERSION "\n", stdout);
        return true;
    }
    return false;
}
