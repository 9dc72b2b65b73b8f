// Real-renderer support: the window set_world makes, drawn by draw_gels into the back buffer
// and read back with glReadPixels, so no other window or the window's position can spoil it.
#include "render_window.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "shell/frame.h"
#include "shell/window.h"
#include "world/scenes.h"
#include "world/world.h"

void open_viewer_window() {
    static bool open = false;
    if (open) return;
    if (std::getenv("DISPLAY") == nullptr) {
        throw std::runtime_error("no DISPLAY: run the tests through script/test");
    }
    int argc = 1;
    char name[] = "render_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    set_world();
    // Only render_current draws here: a frame of GLUT's own, drawn when the window is shown,
    // would make whether Mesa has the new size below depend on the order of the window's events.
    glutDisplayFunc([] {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (glutGet(GLUT_WINDOW_WIDTH) != 700 || glutGet(GLUT_WINDOW_HEIGHT) != 700) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the window did not become 700 x 700");
        }
        glutMainLoopEvent();
    }
    // Mesa takes a window's new size only at a make-current or a swap: until one, it draws into
    // buffers of the size the window was made with.
    glutSwapBuffers();
    open = true;
}

Picture render_scene(int scene, int view) {
    open_viewer_window();
    mode = scene;
    setup();
    view_mode = view;
    swap_view();
    return render_current();
}

Picture render_current() {
    open_viewer_window();
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    glViewport(0, 0, width, height);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_gels();
    glFinish();

    std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom; pictures count them from the top.
    std::vector<unsigned char> rgb(rows.size());
    const size_t stride = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        std::copy_n(rows.begin() + (height - 1 - y) * stride, stride, rgb.begin() + y * stride);
    }
    return Picture(width, height, std::move(rgb));
}
