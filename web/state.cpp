// What the page reads from the running program, to show the state beside the picture, and what
// it calls when the browser gives back a lost WebGL context. Exported to the page's JavaScript.
#include <emscripten/emscripten.h>

#include "shell/window.h"
#include "world/scenes.h"
#include "world/world.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int ostrel_scene() { return mode; }
EMSCRIPTEN_KEEPALIVE int ostrel_scene_count() { return num_modes; }
EMSCRIPTEN_KEEPALIVE int ostrel_projection() { return view_mode; }
EMSCRIPTEN_KEEPALIVE int ostrel_projection_count() { return num_views; }
EMSCRIPTEN_KEEPALIVE int ostrel_pin_count() { return number_of_pins; }

// The slot of the selected top-level pin, or -1 while none is selected.
EMSCRIPTEN_KEEPALIVE int ostrel_selected_pin() {
    return number_of_selected == 1 ? cur_selected : -1;
}

// A restored context has lost every setting: the window's set-up makes them again (the window
// itself and the callbacks stay as they are), then the projection in force is applied over the
// first one that the set-up chooses. The world is untouched, and the set-up asks for a redraw.
EMSCRIPTEN_KEEPALIVE void ostrel_restore_graphics() {
    set_world();
    swap_view();
}
}
