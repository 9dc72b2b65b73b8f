// Ostrel's entry point: hand the command line to GLUT, open the window, build scene 0, run.
#include "scene/gl.h"
#include "shell/streams.h"
#include "shell/window.h"
#include "world/scenes.h"

int main(int argc, char** argv) {
    guard_standard_streams();
    glutInit(&argc, argv);
    set_world();
    setup();
    glutMainLoop();
    return 0;
}
