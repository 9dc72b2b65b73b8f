// The way down to the selected pin, and the placement along it, from the drawing's functions.
#include "web/selected_frame.h"

#include "scene/box.h"
#include "scene/pin.h"
#include "world/world.h"

namespace {

// Walks the pins under `pin` as Box::draw_self does, keeping the way to the selected pin in
// `path`; true once it is found. The attachments form no cycle, so the walk ends.
bool find_selected(const Pin& pin, int face, std::vector<Hung>& path) {
    path.push_back({&pin, face});
    if (&pin == selected) return true;
    if (const auto* box = dynamic_cast<const Box*>(pin.get_gel())) {
        for (int next_face = 1; next_face <= Box::faces; ++next_face) {
            for (int i = 0; i < box->get_face_count(next_face); ++i) {
                if (find_selected(*box->get_face_pin(next_face, i), next_face, path)) return true;
            }
        }
    }
    path.pop_back();
    return false;
}

}  // namespace

std::vector<Hung> path_to_selected() {
    std::vector<Hung> path;
    if (number_of_selected == 0) return path;
    for (int slot = 0; slot < number_of_pins; ++slot) {
        if (find_selected(*pins[slot], 0, path)) break;
    }
    return path;
}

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
