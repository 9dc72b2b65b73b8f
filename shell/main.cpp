// Ostrel's entry point: answer --help and --version, or hand the command line to GLUT, open the
// window, build scene 0 and run.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "scene/gl.h"
#include "shell/streams.h"
#include "shell/window.h"
#include "world/scenes.h"
#if defined(OSTREL_X11)
#include "shell/x11_window.h"
#endif

namespace {

const char usage[] =
    "Usage: ostrel [--help | --version | GLUT options]\n"
    "A small interactive 3-D scene viewer: boxes and labels placed by pins, driven from the\n"
    "keyboard in one window. The keys are listed in \"man ostrel\".\n"
    "--help and --version count only as the first argument; every other command line goes to\n"
    "GLUT, which takes the options it knows, such as -display NAME or -iconic.\n";

}  // namespace

int main(int argc, char** argv) {
    guard_standard_streams();
    // Each line reaches a pipe or a file as it is written, and none is lost when a signal ends
    // the viewer. Windows' C runtime takes line buffering for full buffering.
#if defined(_WIN32)
    std::setvbuf(stdout, nullptr, _IONBF, 0);
#else
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
#endif
    // Answered before GLUT starts, so neither needs a display.
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << usage;
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "ostrel " OSTREL_VERSION "\n";
        return 0;
    }
    glutInit(&argc, argv);
    set_world();
#if defined(OSTREL_X11)
    settle_x11_window();
#endif
    setup();
    glutMainLoop();
    return 0;
}
