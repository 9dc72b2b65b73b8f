// Opening the window as the program does, then waiting for the X server to give it its size.
#include "window.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "shell/window.h"

void open_window() {
    if (std::getenv("DISPLAY") == nullptr) {
        std::cerr << "no DISPLAY: run the benchmarks through script/bench\n";
        std::exit(1);
    }
    int argc = 1;
    char name[] = "draw_window";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    set_world();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (glutGet(GLUT_WINDOW_WIDTH) != 700 || glutGet(GLUT_WINDOW_HEIGHT) != 700) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::cerr << "the window did not become 700 x 700\n";
            std::exit(1);
        }
        glutMainLoopEvent();
    }
    glViewport(0, 0, 700, 700);
}
