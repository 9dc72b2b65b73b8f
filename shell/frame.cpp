// Each frame redraws the whole scene in immediate mode, from the identity model-view matrix:
// the top-level pins stand in the eye frame.
#include "shell/frame.h"

#include "scene/gel.h"
#include "scene/gl.h"
#include "scene/pin.h"
#include "world/world.h"

void (*draw_over_scene)() = nullptr;

void display() {
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_gels();
    if (draw_over_scene != nullptr) draw_over_scene();
    glutSwapBuffers();
}

void draw_gels() {
    glLoadIdentity();
    for (int i = 0; i < number_of_pins; ++i) {
        glPushMatrix();
        place_at(*pins[i]);
        pins[i]->get_gel()->draw_self();
        glPopMatrix();
    }
}

void idle() {
    if (changed == 0) return;
    glutPostRedisplay();
    changed = 0;
}
