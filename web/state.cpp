// What the page reads from the running program, as the records of web/records.h, what it asks
// the program to draw over the picture, and what it calls when the browser gives back a lost
// WebGL context. Exported to the page's JavaScript.
#include <emscripten/emscripten.h>

#include <cstddef>

#include "scene/gl.h"
#include "shell/frame.h"
#include "shell/window.h"
#include "web/goal.h"
#include "web/overlay.h"
#include "web/placement.h"
#include "web/record_writer.h"
#include "web/records.h"

// The translations and turns that the program asks of the GL (web/gl.js) pass through here on
// their way, so that a placement that is walked notes them as the drawing's own functions make
// them (the link wraps the two, web/CMakeLists.txt).
namespace {

// What the page has the program draw over the scene: the goal, then the axes over it.
void draw_extras() {
    draw_goal();
    if (overlay_shown()) draw_overlay();
}

void follow_extras() {
    draw_over_scene = goal_set() || overlay_shown() ? draw_extras : nullptr;
    glutPostRedisplay();
}

}  // namespace

extern "C" {
void __real_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void __real_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);

void __wrap_glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    __real_glTranslatef(x, y, z);
    note_call("glTranslatef", {x, y, z});
}

void __wrap_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    __real_glRotatef(angle, x, y, z);
    note_call("glRotatef", {angle, x, y, z});
}

// Each writes its record (records.h), which the page takes through Module.read_record.
EMSCRIPTEN_KEEPALIVE void ostrel_program() { write_program(); }
EMSCRIPTEN_KEEPALIVE void ostrel_world() { write_world(); }
// Of the pin that the drawing comes to `drawn`-th, or of the selected pin for -1 (web/path.h).
EMSCRIPTEN_KEEPALIVE void ostrel_placement(int drawn) { write_placement(drawn); }

// Draws over the picture the frame of the gel of pin `pin` (as ostrel_placement takes it) while
// `axes` is 1, and while `step` is 0 or more, the frame after that call of its placement; with
// neither, nothing. The picture is drawn again when that changes.
EMSCRIPTEN_KEEPALIVE void ostrel_set_overlay(int pin, int axes, int step) {
    if (set_overlay({pin, axes != 0, step})) follow_extras();
}

// Sets the goal of a task to where the pin keys `keys` (`length` bytes) take the selected pin,
// and draws it, then writes the goal's record; or writes why not. The world stays as it is.
EMSCRIPTEN_KEEPALIVE void ostrel_set_goal(const char* keys, int length) {
    write_set_goal({keys, static_cast<std::size_t>(length)});
    if (goal_set()) follow_extras();
}

EMSCRIPTEN_KEEPALIVE void ostrel_goal() { write_goal(); }

// The numbers that the pin keys `keys` (`length` bytes) would give a pin with the six numbers
// given; the world stays as it is.
EMSCRIPTEN_KEEPALIVE void ostrel_pin_keys(float x, float y, float z, float pitch, float yaw,
                                          float roll, const char* keys, int length) {
    write_pin_keys({x, y, z, pitch, yaw, roll}, {keys, static_cast<std::size_t>(length)});
}

// The world's version (record_writer.h), so that a key learns at once, for next to nothing,
// whether it changed the world; the record itself is read later.
EMSCRIPTEN_KEEPALIVE double ostrel_world_version() { return version_of(write_world); }

// A restored context has lost every setting: the window's set-up makes them again (the window
// itself and the callbacks stay as they are), then the projection in force is applied over the
// first one that the set-up chooses. The world is untouched, and the set-up asks for a redraw.
EMSCRIPTEN_KEEPALIVE void ostrel_restore_graphics() {
    set_world();
    swap_view();
}
}
