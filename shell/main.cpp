// Ostrel's entry point: answer --help and --version, or hand the command line to GLUT, open the
// window, build scene 0 and run.
#include "scene/gl.h"
#include "shell/command_line.h"
#include "shell/streams.h"
#include "shell/window.h"
#include "world/scenes.h"
#if defined(OSTREL_X11)
#include "shell/x11_window.h"
#endif

int main(int argc, char** argv) {
    ignore_broken_pipes();
    buffer_standard_output_by_line();
#if !defined(__EMSCRIPTEN__)
    // Answered before closed descriptors are opened on the null device, so that a help that
    // cannot be written fails. The web page has no command line, nor these bytes to carry.
    if (const std::optional<int> status = answer_own_option(argc, argv)) return *status;
#endif
    open_closed_standard_streams();
#if defined(_WIN32)
    forget_display_unless_asked(argc, argv);
#endif
    glutInit(&argc, argv);
#if !defined(__EMSCRIPTEN__)
    report_ignored_arguments(argc, argv);
#endif
    set_world();
    setup();
#if defined(OSTREL_X11)
    set_x11_window_class();
    set_x11_window_name(window_title);
    set_x11_window_size_hints(window_size, window_size);
    place_x11_window(window_size, window_size);
    set_x11_window_icon();
    draw_first_frame_if_covered();
#endif
    glutMainLoop();
    return 0;
}
