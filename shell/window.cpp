// Window creation and the projection table.
#include "shell/window.h"

#include <iterator>

#include "scene/gl.h"
#include "shell/frame.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "world/world.h"

namespace {

// Indexed by view_mode. Every projection has aspect 1, whatever the window's shape.
void (*const projections[])() = {
    [] { gluPerspective(90, 1, 0.1, 100); },
    [] { glOrtho(-10, 10, -10, 10, 0.1, 100); },
    [] { glFrustum(-10, 10, -10, 10, 10, 100); },
};

void apply_projection(int index) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    projections[index]();
    glShadeModel(GL_FLAT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace

const int num_views = static_cast<int>(std::size(projections));

void set_world() {
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // No initial size is asked for: the window is made at GLUT's size and then reshaped.
    int window = glutCreateWindow(window_title);
    glutReshapeWindow(window_size, window_size);
    glutSetWindow(window);
    apply_projection(0);
    glClearColor(1, 1, 1, 1);
    changed = 1;
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glutKeyboardFunc(keyboard);
    glutMouseFunc(mousebutton);
    glutMotionFunc(mousemoved);
    glutDisplayFunc(display);
    glutIdleFunc(idle);
}

void swap_view() {
    if (view_mode < 0 || view_mode >= num_views) return;
    apply_projection(view_mode);
}
