// The selected pin's axes over the picture, placed by the drawing's own functions
// (selected_frame.h), and the switch by which the page turns them on and off.
#include "web/axes.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "scene/gl.h"
#include "shell/frame.h"
#include "web/selected_frame.h"

void draw_selected_axes() {
    const std::vector<Hung> path = path_to_selected();
    if (path.empty()) return;
    // Over the scene: the depth test is off for them alone.
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    place_along(path);
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(1, 0, 0);
    glColor3f(0, 1, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 1, 0);
    glColor3f(0, 0, 1);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, 1);
    glEnd();
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

extern "C" {

// Turns the axes on (1) or off (0), and draws the picture again.
EMSCRIPTEN_KEEPALIVE void ostrel_show_axes(int show) {
    draw_over_scene = show != 0 ? draw_selected_axes : nullptr;
    glutPostRedisplay();
}
}
