// The records that the web page reads from the program (records.h).
#include "web/records.h"

#include <vector>

#include "scene/box.h"
#include "scene/gl.h"
#include "scene/pin.h"
#include "scene/text.h"
#include "shell/keyboard.h"
#include "web/record_writer.h"
#include "web/selected_frame.h"
#include "world/commands.h"
#include "world/world.h"

namespace {

// By view_mode, as shell/window.cpp orders the projections.
const char* const projection_words[] = {"perspective", "orthographic",
                                        "perspective from 10 units away"};

void begin(const char* name = nullptr) { record_begin(name, 0); }
void begin_list(const char* name = nullptr) { record_begin(name, 1); }
void end() { record_end(); }
void put(const char* name, double value) { record_number(name, value); }

bool is_selected(const Pin& pin) { return number_of_selected == 1 && &pin == selected; }

// A pin's fields and its gel's, in the object that is open; with the pins on a box's faces if
// `with_faces`. The attachments form no cycle, so the walk ends, as the drawing's does.
void put_pin(const Pin& pin, bool with_faces) {
    put("x", pin.get_x());
    put("y", pin.get_y());
    put("z", pin.get_z());
    put("pitch", pin.get_pitch());
    put("yaw", pin.get_yaw());
    put("roll", pin.get_roll());
    record_boolean("selected", is_selected(pin));
    const Gel* gel = pin.get_gel();
    const auto* box = dynamic_cast<const Box*>(gel);
    record_boolean("box", box != nullptr);
    if (box == nullptr) {
        const auto* text = dynamic_cast<const Text*>(gel);
        record_text("label", text != nullptr ? text->get_label() : "");
        return;
    }
    put("width", box->get_width());
    put("height", box->get_height());
    put("depth", box->get_depth());
    if (!with_faces) return;
    begin_list("faces");
    for (int face = 1; face <= Box::faces; ++face) {
        begin_list();
        for (int i = 0; i < box->get_face_count(face); ++i) {
            begin();
            put_pin(*box->get_face_pin(face, i), true);
            end();
        }
        end();
    }
    end();
}

// The slot of a pin at the top level, or -1.
int slot_of(const Pin& pin) {
    for (int slot = 0; slot < number_of_pins; ++slot) {
        if (pins[slot] == &pin) return slot;
    }
    return -1;
}

int selected_slot() { return number_of_selected == 1 ? cur_selected : -1; }

// While the placement is noted, whether a part's list of calls is open.
bool in_part = false;

void end_part() {
    if (!in_part) return;
    end();
    end();
    in_part = false;
}

void begin_part(Part part, std::size_t pin) {
    end_part();
    const char* name = "pin";
    if (part == Part::face_frame) name = "face frame";
    if (part == Part::width_shift) name = "width shift";
    begin();
    record_text("part", name);
    put("pin", static_cast<double>(pin));
    begin_list("calls");
    in_part = true;
}

}  // namespace

void note_call(const char* name, std::initializer_list<float> args) {
    if (!in_part) return;
    begin();
    record_text("name", name);
    begin_list("args");
    for (float arg : args) put(nullptr, arg);
    end();
    end();
}

void write_program() {
    begin();
    begin_list("keys");
    for (const Binding& binding : bindings) {
        const char key[] = {static_cast<char>(binding.key), '\0'};
        begin();
        record_text("key", key);
        record_text("name", binding.name);
        record_text("words", binding.words);
        for (const PinStep& step : pin_steps) {
            if (step.command != binding.command) continue;
            record_text("field", step.field);
            put("change", step.change);
        }
        end();
    }
    end();
    begin_list("faces");
    for (int face = 1; face <= Box::faces; ++face) {
        const Quad& quad = *Box::quad_of(face);
        begin();
        record_text("name", quad.name);
        record_text("colour_name", quad.colour_name);
        begin_list("colour");
        for (float part : {quad.red, quad.green, quad.blue}) put(nullptr, part);
        end();
        end();
    }
    end();
    begin_list("projections");
    for (const char* words : projection_words) record_text(nullptr, words);
    end();
    end();
}

void write_world() {
    begin();
    put("scene", mode);
    put("projection", view_mode);
    put("slot", selected_slot());
    begin_list("pins");
    for (int slot = 0; slot < number_of_pins; ++slot) {
        begin();
        put_pin(*pins[slot], true);
        put("slot", slot);
        end();
    }
    end();
    if (number_of_selected == 1) {
        begin("selected_pin");
        put_pin(*selected, false);
        end();
    }
    end();
}

void write_placement() {
    const std::vector<Hung> path = path_to_selected();
    begin();
    put("slot", selected_slot());
    begin_list("path");
    for (std::size_t i = 0; i < path.size(); ++i) {
        begin();
        put_pin(*path[i].pin, false);
        put("face", path[i].face);
        if (i == 0) put("slot", slot_of(*path[i].pin));
        end();
    }
    end();
    begin_list("parts");
    // Made between a push and a pop, so that the matrix is left as it was.
    glPushMatrix();
    place_along(path, begin_part);
    glPopMatrix();
    end_part();
    end();
    end();
}
