// The records that the web page reads from the program (records.h).
#include "web/records.h"

#include <algorithm>
#include <array>
#include <vector>

#include "scene/box.h"
#include "scene/pin.h"
#include "scene/text.h"
#include "shell/keyboard.h"
#include "web/goal.h"
#include "web/path.h"
#include "web/placement.h"
#include "web/record_writer.h"
#include "world/commands.h"
#include "world/world.h"

namespace {

// By view_mode, as shell/window.cpp orders the projections.
const char* const projection_words[] = {"perspective", "orthographic",
                                        "perspective with the near plane 10 units from the eye"};

// A null name serves both for the record itself and for an item of an open list. Each begin or
// begin_list needs its own end, since fields go into whatever was opened last and is not yet
// ended.
void begin(const char* name = nullptr) { record_begin(name, 0); }
void begin_list(const char* name = nullptr) { record_begin(name, 1); }
void end() { record_end(); }
void put(const char* name, double value) { record_number(name, value); }

// In the order of PinNumbers, because put_numbers pairs names and values by index alone.
const char* const number_names[] = {"x", "y", "z", "pitch", "yaw", "roll"};

void put_numbers(const PinNumbers& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) put(number_names[i], numbers[i]);
}

// Compares addresses, so another pin with equal numbers does not count as selected.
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
    // A cast of a null gel gives null too, so a pin without a gel is written as no box, with an
    // empty label.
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
    // Without this stop, each pin of a placement's path would bring its whole subtree along.
    if (!with_faces) return;
    begin_list("faces");
    for (int face = 1; face <= Box::faces; ++face) {
        // Begun even for a face with no pins, since a face is known only by its place: item 0 is
        // face 1.
        begin_list();
        for (int i = 0; i < box->get_face_count(face); ++i) {
            begin();
            // put_pin opens no object of its own, so the caller begins and ends it and may add
            // fields such as the slot.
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

// The count decides, because select_next and select_prev clear only the count when there are no
// pins and leave cur_selected as it was.
int selected_slot() { return number_of_selected == 1 ? cur_selected : -1; }

// Whatever is not named above the last return is written as "pin", so a new Part needs a line
// here.
const char* part_name(Part part) {
    if (part == Part::face_frame) return "face frame";
    if (part == Part::width_shift) return "width shift";
    return "pin";
}

void put_vector(const char* name, const Vector& vector) {
    record_numbers(name, vector.data(), static_cast<int>(vector.size()));
}

// Where a face looks out of the box, in the box's frame: along the axis on which its quad's
// corners all lie at one end of the box, towards that end (+X at x = width, +Y at the top,
// y = 0, +Z at the front, z = 0; Quad's corners count -Y and -Z).
Vector outward(const Quad& quad) {
    Vector out{};
    for (int axis = 0; axis < 3; ++axis) {
        const float at = quad.corners[0][axis];
        bool flat = true;
        for (const auto& corner : quad.corners) flat = flat && corner[axis] == at;
        // The sign flips between x and the other axes: corners all at x = 1 give +1 and at x = 0
        // give -1, while corners all at y = 1 give -1 and at y = 0 give +1.
        if (flat) out[axis] = (at == 1) == (axis == 0) ? 1 : -1;
    }
    return out;
}

// The calls of a placement, part by part, each with its matrix and, in a pin's part, the
// fields that it applies.
void put_parts(const std::vector<Step>& steps) {
    begin_list("parts");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // The pin is compared as well as the part, so that neighbouring calls of the same kind of
        // part for two pins stay apart. A part that made no calls does not appear.
        if (i == 0 || step.part != steps[i - 1].part || step.pin != steps[i - 1].pin) {
            // Closes the previous part, first its "calls" list and then its object; the first step
            // has none to close.
            if (i > 0) {
                end();
                end();
            }
            begin();
            record_text("part", part_name(step.part));
            put("pin", static_cast<double>(step.pin));
            begin_list("calls");
        }
        begin();
        record_text("name", step.name);
        begin_list("args");
        for (int a = 0; a < step.arg_count; ++a) put(nullptr, step.args[a]);
        end();
        // record_numbers takes doubles, and widening a float to a double loses nothing.
        std::array<double, 16> matrix{};
        std::copy(step.matrix.begin(), step.matrix.end(), matrix.begin());
        record_numbers("matrix", matrix.data(), static_cast<int>(matrix.size()));
        if (step.fields != nullptr) {
            begin_list("fields");
            // A call applies up to three fields; a null ends the list sooner.
            for (int f = 0; f < 3 && step.fields[f] != nullptr; ++f)
                record_text(nullptr, step.fields[f]);
            end();
        }
        end();
    }
    // The loop leaves the last part open. With no steps nothing was opened, and these ends would
    // close the caller's objects.
    if (!steps.empty()) {
        end();
        end();
    }
    end();
}

}  // namespace

void write_program() {
    begin();
    begin_list("keys");
    for (const Binding& binding : bindings) {
        // record_text needs a terminated text, which the key's single character is not.
        const char key[] = {static_cast<char>(binding.key), '\0'};
        begin();
        record_text("key", key);
        record_text("name", binding.name);
        record_text("words", binding.words);
        for (const PinStep& step : pin_steps) {
            // Rows are matched by the command's function, so a key bound to any other command gets
            // neither "field" nor "change".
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
        put_vector("outward", outward(quad));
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

// Also run by version_of, so whatever is written here counts as a change of the world, the
// selection and projection included.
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

void write_placement(int drawn) {
    const std::vector<Hung> path = path_to(drawn);
    const std::vector<Step> steps = walk_placement(path);
    begin();
    put("slot", selected_slot());
    put("drawn", drawn);
    begin_list("path");
    for (std::size_t i = 0; i < path.size(); ++i) {
        begin();
        put_pin(*path[i].pin, false);
        put("face", path[i].face);
        if (i == 0) put("slot", slot_of(*path[i].pin));
        end();
    }
    end();
    put_parts(steps);
    begin_list("axes");
    // step_axes reads the last step, so it must not be called for an empty placement.
    if (!steps.empty()) {
        const StepAxes axes = step_axes(steps);
        for (std::size_t row = 0; row < axes.size(); ++row) {
            begin();
            record_text("field", pin_steps[row].field);
            put("change", pin_steps[row].change);
            put_vector("eye", axes[row].eye);
            // Without a box the vector is all zeros and no direction, so it is left out.
            if (axes[row].hung) put_vector("box", axes[row].in_box);
            end();
        }
    }
    end();
    end();
}

void write_pin_keys(PinNumbers numbers, std::string_view keys) {
    begin();
    const std::size_t refused = apply_pin_keys(keys, numbers);
    // With three keys of which the last is no pin key, 2 < 3 writes "refused" 2. No keys at all
    // refuse nothing, as 0 < 0 is false, and the numbers are written.
    if (refused < keys.size()) {
        put("refused", static_cast<double>(refused));
    } else {
        put_numbers(numbers);
    }
    end();
}

void write_goal() {
    begin();
    if (goal_set()) {
        begin("goal");
        put_numbers(goal_numbers());
        end();
        record_boolean("arrived", goal_reached());
        if (const Pin* pin = goal_pin()) {
            begin("pin");
            put_pin(*pin, false);
            put("slot", slot_of(*pin));
            end();
        }
    }
    end();
}

void write_set_goal(std::string_view keys) {
    const std::size_t refused = set_goal(keys);
    // Returns before begin, because write_goal opens the record itself.
    if (refused == keys.size()) return write_goal();
    begin();
    // npos is turned into -1 by hand; cast to a double it would reach the page as a huge place.
    put("refused", refused == std::string_view::npos ? -1 : static_cast<double>(refused));
    end();
}
