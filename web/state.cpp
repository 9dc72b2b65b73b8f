// What the page reads from the running program, to show the state and the placement beside the
// picture, and what it calls when the browser gives back a lost WebGL context. Exported to the
// page's JavaScript.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "scene/box.h"
#include "scene/pin.h"
#include "scene/text.h"
#include "shell/window.h"
#include "world/scenes.h"
#include "world/world.h"

namespace {

// The world goes to the page as numbers, one at a time: a double holds every float, count and
// address exactly, and no text formatting is linked for it.
EM_JS(void, add, (double number), { Module.world_numbers.push(number); });

// One pin: 0 and the box's width, height and depth, or 1, the address of the label's text and
// two zeros; then x, y, z, pitch, yaw, roll; 1 for the selected pin, else 0; then, for a box
// `with_faces`, for each face 1 to 6 its count and its pins. The attachments form no cycle, so
// the walk ends, as the drawing's does.
void add_pin(const Pin& pin, bool with_faces) {
    const Gel* gel = pin.get_gel();
    const auto* box = dynamic_cast<const Box*>(gel);
    const auto* text = dynamic_cast<const Text*>(gel);
    if (box != nullptr) {
        add(0);
        add(box->get_width());
        add(box->get_height());
        add(box->get_depth());
    } else {
        add(1);
        add(static_cast<double>(reinterpret_cast<uintptr_t>(text ? text->get_label() : "")));
        add(0);
        add(0);
    }
    add(pin.get_x());
    add(pin.get_y());
    add(pin.get_z());
    add(pin.get_pitch());
    add(pin.get_yaw());
    add(pin.get_roll());
    add(number_of_selected == 1 && &pin == selected ? 1 : 0);
    if (box == nullptr || !with_faces) return;
    for (int face = 1; face <= Box::faces; ++face) {
        add(box->get_face_count(face));
        for (int i = 0; i < box->get_face_count(face); ++i) {
            add_pin(*box->get_face_pin(face, i), true);
        }
    }
}

}  // namespace

extern "C" {

// The world, into Module.world_numbers: the scene, how many scenes there are, the projection,
// how many projections; the selected slot, or -1 while none is selected, and that pin without
// its faces; how many top-level pins there are, and each of them in slot order.
EMSCRIPTEN_KEEPALIVE void ostrel_world() {
    add(mode);
    add(num_modes);
    add(view_mode);
    add(num_views);
    add(number_of_selected == 1 ? cur_selected : -1);
    if (number_of_selected == 1) add_pin(*selected, false);
    add(number_of_pins);
    for (int slot = 0; slot < number_of_pins; ++slot) add_pin(*pins[slot], true);
}

// A restored context has lost every setting: the window's set-up makes them again (the window
// itself and the callbacks stay as they are), then the projection in force is applied over the
// first one that the set-up chooses. The world is untouched, and the set-up asks for a redraw.
EMSCRIPTEN_KEEPALIVE void ostrel_restore_graphics() {
    set_world();
    swap_view();
}
}
