// The way down to a pin, and the placement along it, from the drawing's functions.
#include "web/path.h"

#include "scene/box.h"
#include "scene/pin.h"
#include "world/world.h"

namespace {

// Walks `pin` and the pins under it as the drawing does, keeping the way down in `path` and
// counting the pins in `left` down to the one asked for (-1 asks for `wanted`); true once it is
// found. The attachments form no cycle, so the walk ends.
bool find(const Pin& pin, int face, int& left, const Pin* wanted, std::vector<Hung>& path) {
    path.push_back({&pin, face});
    if (left == -1 ? &pin == wanted : left-- == 0) return true;
    if (const auto* box = dynamic_cast<const Box*>(pin.get_gel())) {
        for (int next_face = 1; next_face <= Box::faces; ++next_face) {
            for (int i = 0; i < box->get_face_count(next_face); ++i) {
                const Pin& next = *box->get_face_pin(next_face, i);
                if (find(next, next_face, left, wanted, path)) return true;
            }
        }
    }
    path.pop_back();
    return false;
}

std::vector<Hung> walk_to(int drawn, const Pin* wanted) {
    std::vector<Hung> path;
    for (int slot = 0; slot < number_of_pins; ++slot) {
        if (find(*pins[slot], 0, drawn, wanted, path)) break;
    }
    return path;
}

}  // namespace

std::vector<Hung> path_to(int drawn) {
    if (drawn < -1 || (drawn == -1 && number_of_selected == 0)) return {};
    return walk_to(drawn, selected);
}

std::vector<Hung> path_to_pin(const Pin& pin) { return walk_to(-1, &pin); }

void place_along(const std::vector<Hung>& path, void (*mark)(Part, std::size_t)) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto tell = [mark, i](Part part) {
            if (mark != nullptr) mark(part, i);
        };
        const Pin& pin = *path[i].pin;
        if (i > 0) {
            // The way goes down through boxes only.
            tell(Part::face_frame);
            static_cast<const Box*>(path[i - 1].pin->get_gel())->apply_face_transform(path[i].face);
            tell(Part::width_shift);
            Box::shift_over_face(*pin.get_gel());
        }
        tell(Part::pin);
        place_at(pin);
    }
}
