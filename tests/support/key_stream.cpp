// The checks made after every key: the world state's invariants, the pins reachable from the
// top level, and the balance of the frame's matrix stack.
#include "key_stream.h"

#include "recorded_gl.h"
#include "scene/box.h"
#include "scene/pin.h"
#include "scene/text.h"
#include "shell/frame.h"
#include "shell/keyboard.h"
#include "shell/window.h"
#include "world/scenes.h"
#include "world/world.h"

namespace key_stream {
namespace {

// Far deeper than any scene nests; a walk that gets here has found a cycle of attachments.
const int deepest_attachment = 16;

// The one label that the scenes show, drawn a stroke per character.
const std::string label = "This is Text";

// What one frame must draw: a quad batch per box and a stroke per label character, counted
// over every place a gel is reached from, since one pin may hang on several faces.
struct Reach {
    int boxes = 0;
    int strokes = 0;
};

std::string walk(const Pin* pin, int depth, Reach& reach) {
    if (depth > deepest_attachment) return "attachments nest deeper than any scene: a cycle?";
    if (pin == nullptr) return "a null pin is reachable";
    const Gel* gel = pin->get_gel();
    if (gel == nullptr) return "a reachable pin carries no gel";
    if (dynamic_cast<const Text*>(gel) != nullptr) {
        reach.strokes += static_cast<int>(label.size());
        return {};
    }
    const auto* box = dynamic_cast<const Box*>(gel);
    if (box == nullptr) return {};
    ++reach.boxes;
    for (int face = 1; face <= Box::faces; ++face) {
        const int count = box->get_face_count(face);
        if (count < 0 || count > Box::pins_per_face) {
            return "face " + std::to_string(face) + " counts " + std::to_string(count) + " pins";
        }
        for (int i = 0; i < count; ++i) {
            std::string fault = walk(box->get_face_pin(face, i), depth + 1, reach);
            if (!fault.empty()) return fault;
        }
    }
    return {};
}

bool hangs_on_face_1(const Pin* pin, const Gel* host) {
    const auto* box = dynamic_cast<const Box*>(host);
    if (box == nullptr) return false;
    for (int i = 0; i < box->get_face_count(1); ++i) {
        if (box->get_face_pin(1, i) == pin) return true;
    }
    return false;
}

std::string selection_fault() {
    if (cur_selected < 0 || cur_selected > 1) return "cur_selected is not slot 0 or 1";
    if (number_of_selected == 0) return {};
    if (number_of_selected != 1) return "number_of_selected is neither 0 nor 1";
    if (selected != pins[cur_selected]) return "selected is not the pin of slot cur_selected";
    if (cur_selected < number_of_pins) return {};
    // Past the counted range only after compose_pins took a selected slot-1 pin off the top
    // level: it then hangs on face 1 of slot 0's box.
    if (cur_selected != 1 || number_of_pins != 1) {
        return "the selected slot lies beyond the counted pins";
    }
    if (!hangs_on_face_1(selected, pins[0]->get_gel())) {
        return "the selected pin is neither counted nor hung on slot 0's box";
    }
    return {};
}

std::string world_fault(Reach& reach) {
    if (changed != 1) return "changed is " + std::to_string(changed) + " after the key";
    if (pins.size() != 200) return "the pin table holds " + std::to_string(pins.size());
    if (number_of_pins < 0 || number_of_pins > 2) {
        return "number_of_pins is " + std::to_string(number_of_pins);
    }
    for (size_t slot = 2; slot < pins.size(); ++slot) {
        if (pins[slot] != nullptr) return "slot " + std::to_string(slot) + " holds a pin";
    }
    if (mode < 0 || mode >= num_modes) return "mode is out of range";
    if (view_mode < 0 || view_mode >= num_views) {
        return "view_mode is out of range";
    }
    for (int slot = 0; slot < number_of_pins; ++slot) {
        std::string fault = walk(pins[slot], 0, reach);
        if (!fault.empty()) return "slot " + std::to_string(slot) + ": " + fault;
    }
    return selection_fault();
}

std::string frame_fault(const Reach& reach) {
    // Strings, not literals, so that most names differ already by length.
    static const std::string push = "glPushMatrix", pop = "glPopMatrix", begin = "glBegin",
                             end = "glEnd", stroke = "glutStrokeCharacter";
    int depth = 0, pushes = 0, pops = 0, begins = 0, ends = 0, strokes = 0;
    for (const recorded_gl::Call& call : recorded_gl::calls()) {
        if (call.name == push) {
            ++pushes;
            ++depth;
        } else if (call.name == pop) {
            ++pops;
            if (--depth < 0) return "glPopMatrix with nothing pushed";
        } else if (call.name == begin) {
            ++begins;
        } else if (call.name == end) {
            ++ends;
        } else if (call.name == stroke) {
            ++strokes;
        }
    }
    if (pushes != pops) {
        return std::to_string(pushes) + " pushes but " + std::to_string(pops) + " pops";
    }
    if (recorded_gl::modelview_depth() != 1) return "the model-view stack is left pushed";
    if (begins != ends || begins != reach.boxes) {
        return std::to_string(begins) + " quad batches for " + std::to_string(reach.boxes) +
               " reachable boxes";
    }
    if (strokes != reach.strokes) return "the labels drew the wrong number of characters";
    return {};
}

}  // namespace

void start_over() {
    recorded_gl::reset();
    mode = 0;
    view_mode = 0;
    swap_view();
    setup();
}

std::string press(unsigned char key) {
    keyboard(key, 0, 0);
    Reach reach;
    std::string fault = world_fault(reach);
    if (!fault.empty()) return fault;
    recorded_gl::reset();
    display();
    return frame_fault(reach);
}

}  // namespace key_stream
