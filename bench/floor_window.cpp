// The floor for the whole-process figures: the least freeglut program that opens the viewer's
// kind of window (RGB, double-buffered, with depth, 700 x 700, titled "Ostrel"), sets the
// viewer's fixed state and draws one flat quad on white. "+" and "-" move the quad; like the
// viewer, every key raises a flag that the idle callback turns into one redisplay.
#include "scene/gl.h"

namespace {

int changed = 0;
int steps = 0;  // how far "+" and "-" have moved the quad, in steps
const float step = 0.02f;

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With both matrices at identity the window runs from -1 to 1; the quad keeps off the
    // corners, where the driver looks for the white of the first frame.
    const float x = static_cast<float>(steps) * step;
    glBegin(GL_QUADS);
    glColor3f(1, 0, 0);
    glVertex3f(x - 0.3f, -0.3f, 0);
    glVertex3f(x + 0.3f, -0.3f, 0);
    glVertex3f(x + 0.3f, 0.3f, 0);
    glVertex3f(x - 0.3f, 0.3f, 0);
    glEnd();
    glutSwapBuffers();
}

void keyboard(unsigned char key, int, int) {
    if (key == '+') ++steps;
    if (key == '-') --steps;
    changed = 1;
}

void idle() {
    if (changed == 0) return;
    glutPostRedisplay();
    changed = 0;
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(700, 700);
    glutCreateWindow("Ostrel");
    glClearColor(1, 1, 1, 1);
    glShadeModel(GL_FLAT);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glutKeyboardFunc(keyboard);
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
