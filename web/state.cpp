// What the page reads from the running program, as the records of web/records.h, and what it
// calls when the browser gives back a lost WebGL context. Exported to the page's JavaScript.
#include <emscripten/emscripten.h>

#include "scene/gl.h"
#include "shell/window.h"
#include "web/record_writer.h"
#include "web/records.h"
#include "world/world.h"

// The translations and turns that the program asks of the GL (web/gl.js) pass through here on
// their way, so that the placement record notes those that place the selected pin as the
// drawing's own functions make them (the link wraps the two, web/CMakeLists.txt).
extern "C" {
void __real_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void __real_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);

void __wrap_glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    note_call("glTranslatef", {x, y, z});
    __real_glTranslatef(x, y, z);
}

void __wrap_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    note_call("glRotatef", {angle, x, y, z});
    __real_glRotatef(angle, x, y, z);
}

// Each writes its record (records.h), which the page takes through Module.read_record.
EMSCRIPTEN_KEEPALIVE void ostrel_program() { write_program(); }
EMSCRIPTEN_KEEPALIVE void ostrel_world() { write_world(); }
EMSCRIPTEN_KEEPALIVE void ostrel_placement() { write_placement(); }

// The world's version (record_writer.h), so that a key learns at once, for next to nothing,
// whether it changed the world; the record itself is read later.
EMSCRIPTEN_KEEPALIVE double ostrel_world_version() { return version_of(write_world); }

// Whether a pin is selected.
EMSCRIPTEN_KEEPALIVE int ostrel_pin_selected() { return number_of_selected; }

// A restored context has lost every setting: the window's set-up makes them again (the window
// itself and the callbacks stay as they are), then the projection in force is applied over the
// first one that the set-up chooses. The world is untouched, and the set-up asks for a redraw.
EMSCRIPTEN_KEEPALIVE void ostrel_restore_graphics() {
    set_world();
    swap_view();
}
}
