// --help and --version, answered before GLUT starts, so that neither needs a display; and the
// arguments that GLUT leaves.
#include "shell/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/keyboard.h"

namespace {

// Windows has neither the manual page nor X11's options; its readme lies beside the exe.
#if defined(_WIN32)
const char glut_options[] = "-iconic";
const char more[] = "README.txt, beside ostrel.exe";
#else
const char glut_options[] = "-display NAME or -iconic";
const char more[] = "\"man ostrel\" once it is installed, and in README.md with the source";
#endif

// Writes the text to standard output and reports on standard error when that fails.
int write_out(const std::string& text, const char* what) {
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "ostrel: cannot write %s: %s\n", what, std::strerror(errno));
    return 1;
}

}  // namespace

std::string help_text() {
    std::string text =
        "Usage: ostrel [--help | -h | --version | GLUT options]\n"
        "Ostrel, a small interactive 3-D scene viewer: boxes and labels placed by pins, driven\n"
        "from the keyboard in one window.\n\n"
        "--help, -h and --version count only as the first argument; every other command line\n";
    text += std::string("goes to GLUT, which takes the options it knows, such as ") + glut_options +
            ".\n\nThe keys, pressed in the window (upper and lower case differ):\n";
    for (const Binding& binding : bindings) {
        const std::string key(1, static_cast<char>(binding.key));
        text += "  " + key + "  " + binding.words;
        if (key != binding.name) text += std::string(" (") + binding.name + ")";
        text += "\n";
    }
    text += "Any other key writes \"the key stroke is: \" and the key to standard output.\n\n";
    text += std::string("More in ") + more + ".\n";
    return text;
}

std::optional<int> answer_own_option(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") return write_out(help_text(), "the help");
    if (first == "--version") return write_out("ostrel " OSTREL_VERSION "\n", "the version");
    return std::nullopt;
}

void report_ignored_arguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::fprintf(stderr, "ostrel: ignoring '%s' (ostrel --help lists what it takes)\n",
                     argv[i]);
    }
}

#if defined(_WIN32)
void forget_display_unless_asked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0) return;
    }
    _putenv("DISPLAY=");
}
#endif
