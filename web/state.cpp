// What the page reads from the running program, to show the state, the keys and the placement
// beside the picture, and what it calls when the browser gives back a lost WebGL context.
// Exported to the page's JavaScript.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "scene/box.h"
#include "scene/gl.h"
#include "scene/pin.h"
#include "scene/text.h"
#include "shell/keyboard.h"
#include "shell/window.h"
#include "web/selected_frame.h"
#include "world/commands.h"
#include "world/scenes.h"
#include "world/world.h"

namespace {

// The world as the page reads it: a World, then PinRecords, and the keys as KeyRecords, every
// field a double, which holds every float, count and address exactly. These records are the one
// description of what the page reads: it learns each field's place by name (ostrel_world_layout)
// and reads no number by its position.
struct World {
    double scene, scenes, projection, projections;
    double slot;             // the selected slot, or -1 while none is selected
    double selected_record;  // 0 while a pin is selected (the first record is its own), or -1
};

struct PinRecord {
    // The record of the box on whose face `face` (1 to 6) the pin hangs; -1 and 0 for a pin at
    // the top level, and for the selected pin's own record (which leaves out its faces). After
    // that one come the pins as the drawing walks them: each top-level pin in slot order,
    // followed by the pins on its faces, face by face, depth first.
    double host, face;
    double slot;                  // the slot of a pin at the top level, -1 in any other record
    double box;                   // 1 for a box, 0 for a label
    double width, height, depth;  // the box's; 0 for a label
    double label;  // the address of the label's text (UTF-8, ending in 0); 0 for a box
    double x, y, z, pitch, yaw, roll;
    double selected;  // 1 for the selected pin, wherever it is drawn
};

// A key of the key map: its character, its name and its words (the addresses of their texts,
// UTF-8 ending in 0), and for a pin command the field that it steps (the address of its name,
// "x" to "roll"; 0 for any other command) and by how much.
struct KeyRecord {
    double key, name, words;
    double field, change;
};

struct Field {
    const char* name;
    std::size_t offset;
};
const Field world_fields[] = {
    {"scene", offsetof(World, scene)},
    {"scenes", offsetof(World, scenes)},
    {"projection", offsetof(World, projection)},
    {"projections", offsetof(World, projections)},
    {"slot", offsetof(World, slot)},
    {"selected_record", offsetof(World, selected_record)},
};
const Field pin_fields[] = {
    {"host", offsetof(PinRecord, host)},
    {"face", offsetof(PinRecord, face)},
    {"slot", offsetof(PinRecord, slot)},
    {"box", offsetof(PinRecord, box)},
    {"width", offsetof(PinRecord, width)},
    {"height", offsetof(PinRecord, height)},
    {"depth", offsetof(PinRecord, depth)},
    {"label", offsetof(PinRecord, label)},
    {"x", offsetof(PinRecord, x)},
    {"y", offsetof(PinRecord, y)},
    {"z", offsetof(PinRecord, z)},
    {"pitch", offsetof(PinRecord, pitch)},
    {"yaw", offsetof(PinRecord, yaw)},
    {"roll", offsetof(PinRecord, roll)},
    {"selected", offsetof(PinRecord, selected)},
};
const Field key_fields[] = {
    {"key", offsetof(KeyRecord, key)},       {"name", offsetof(KeyRecord, name)},
    {"words", offsetof(KeyRecord, words)},   {"field", offsetof(KeyRecord, field)},
    {"change", offsetof(KeyRecord, change)},
};
static_assert(std::size(world_fields) * sizeof(double) == sizeof(World), "a World field unnamed");
static_assert(std::size(pin_fields) * sizeof(double) == sizeof(PinRecord), "a pin field unnamed");
static_assert(std::size(key_fields) * sizeof(double) == sizeof(KeyRecord), "a key field unnamed");

// Into Module.world_layout[record][field]: the field's place in its record, in doubles. Every
// field is named (the static_asserts above), so a record takes as many doubles as it has names.
EM_JS(void, describe_field, (const char* record, const char* field, int place), {
    var layout = Module.world_layout = Module.world_layout || {};
    var name = UTF8ToString(record);
    layout[name] = layout[name] || {};
    layout[name][UTF8ToString(field)] = place;
});

void describe(const char* record, const Field* first, const Field* last) {
    for (const Field* field = first; field != last; ++field) {
        describe_field(record, field->name, field->offset / sizeof(double));
    }
}

// Hands the page a record, appended to Module.world_numbers.
EM_JS(void, add_numbers, (const double* first, int count), {
    for (var i = 0; i < count; i++) Module.world_numbers.push(HEAPF64[(first >> 3) + i]);
});

int pin_records = 0;  // how many the page has been handed in this reading

template <typename Record>
void add(const Record& record) {
    add_numbers(reinterpret_cast<const double*>(&record), sizeof record / sizeof(double));
}

double address_of(const char* text) {
    return static_cast<double>(reinterpret_cast<uintptr_t>(text));
}

PinRecord record_of(const Pin& pin, int host, int face, int slot) {
    PinRecord record{};
    record.host = host;
    record.face = face;
    record.slot = slot;
    const Gel* gel = pin.get_gel();
    if (const auto* box = dynamic_cast<const Box*>(gel)) {
        record.box = 1;
        record.width = box->get_width();
        record.height = box->get_height();
        record.depth = box->get_depth();
    } else {
        const auto* text = dynamic_cast<const Text*>(gel);
        record.label = address_of(text ? text->get_label() : "");
    }
    record.x = pin.get_x();
    record.y = pin.get_y();
    record.z = pin.get_z();
    record.pitch = pin.get_pitch();
    record.yaw = pin.get_yaw();
    record.roll = pin.get_roll();
    record.selected = number_of_selected == 1 && &pin == selected ? 1 : 0;
    return record;
}

// The slot of a pin at the top level, or -1.
int slot_of(const Pin& pin) {
    for (int slot = 0; slot < number_of_pins; ++slot) {
        if (pins[slot] == &pin) return slot;
    }
    return -1;
}

// The pin, then the pins on its faces if it places a box. The attachments form no cycle, so the
// walk ends, as the drawing's does.
void add_drawn(const Pin& pin, int host, int face, int slot) {
    int index = pin_records++;
    add(record_of(pin, host, face, slot));
    const auto* box = dynamic_cast<const Box*>(pin.get_gel());
    if (box == nullptr) return;
    for (int next_face = 1; next_face <= Box::faces; ++next_face) {
        for (int i = 0; i < box->get_face_count(next_face); ++i) {
            add_drawn(*box->get_face_pin(next_face, i), index, next_face, -1);
        }
    }
}

// Into Module.placement: a part of the placement, { part: its name, pin: the place in the way
// down of the pin that it is for, calls: [] }, into whose calls the GL layer notes each
// translation and turn made from then on as [name, arguments…], until Module.gl_recording is
// null again.
EM_JS(void, begin_part, (const char* part, int pin), {
    var calls = Module.gl_recording = [];
    Module.placement.push({part : UTF8ToString(part), pin : pin, calls : calls});
});
EM_JS(void, end_parts, (), { Module.gl_recording = null; });

void mark_part(Part part, std::size_t pin) {
    const char* name = "pin";
    if (part == Part::face_frame) name = "face frame";
    if (part == Part::width_shift) name = "width shift";
    begin_part(name, static_cast<int>(pin));
}

}  // namespace

extern "C" {

// The layout of the world's records, into Module.world_layout: { world: { scene: 0, … }, pin:
// { host: 0, … } }.
EMSCRIPTEN_KEEPALIVE void ostrel_world_layout() {
    describe("world", std::begin(world_fields), std::end(world_fields));
    describe("pin", std::begin(pin_fields), std::end(pin_fields));
    describe("key", std::begin(key_fields), std::end(key_fields));
}

// The key map as KeyRecords, in its order, into Module.world_numbers.
EMSCRIPTEN_KEEPALIVE void ostrel_keys() {
    for (const Binding& binding : bindings) {
        KeyRecord record{};
        record.key = binding.key;
        record.name = address_of(binding.name);
        record.words = address_of(binding.words);
        for (const PinStep& step : pin_steps) {
            if (step.command != binding.command) continue;
            record.field = address_of(step.field);
            record.change = step.change;
        }
        add(record);
    }
}

// How the selected pin's gel is placed, as the drawing places it: the pins on the way down to
// it, top first, as PinRecords into Module.world_numbers (each one's host is the record before
// it, its face the face it hangs on), and the calls that place it, part by part, into
// Module.placement (begin_part). Nothing while no pin is selected. The calls are made between a
// push and a pop, so that the matrix is left as it was.
EMSCRIPTEN_KEEPALIVE void ostrel_placement() {
    const std::vector<Hung> path = path_to_selected();
    for (std::size_t i = 0; i < path.size(); ++i) {
        add(record_of(*path[i].pin, static_cast<int>(i) - 1, path[i].face,
                      i == 0 ? slot_of(*path[i].pin) : -1));
    }
    glPushMatrix();
    place_along(path, mark_part);
    glPopMatrix();
    end_parts();
}

// The world, as the records above, into Module.world_numbers.
EMSCRIPTEN_KEEPALIVE void ostrel_world() {
    World world{};
    world.scene = mode;
    world.scenes = num_modes;
    world.projection = view_mode;
    world.projections = num_views;
    world.slot = number_of_selected == 1 ? cur_selected : -1;
    world.selected_record = number_of_selected == 1 ? 0 : -1;
    add(world);
    pin_records = 0;
    if (number_of_selected == 1) {
        add(record_of(*selected, -1, 0, -1));
        ++pin_records;
    }
    for (int slot = 0; slot < number_of_pins; ++slot) add_drawn(*pins[slot], -1, 0, slot);
}

// A restored context has lost every setting: the window's set-up makes them again (the window
// itself and the callbacks stay as they are), then the projection in force is applied over the
// first one that the set-up chooses. The world is untouched, and the set-up asks for a redraw.
EMSCRIPTEN_KEEPALIVE void ostrel_restore_graphics() {
    set_world();
    swap_view();
}
}
