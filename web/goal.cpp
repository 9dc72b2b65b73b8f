// The goal of a task, and its drawing over the scene (goal.h).
#include "web/goal.h"

#include <cmath>
#include <optional>
#include <vector>

#include "scene/gel.h"
#include "scene/gl.h"
#include "scene/pin.h"
#include "web/path.h"
#include "world/world.h"

const Colour goal_colour = {"dark grey", 0.35f, 0.35f, 0.35f};

namespace {

struct Goal {
    const Pin* pin;
    int world;  // worlds_emptied when the pin was taken: the pin is gone once it changes
    // Where the pin stood when the goal was set, by which a scene built anew finds it again.
    int scene;
    int slot;
    bool hung;
    PinNumbers numbers;
};

std::optional<Goal> goal;

constexpr float reached_within = 0.001f;
constexpr float edge_width = 3;  // pixels of the program's 700-pixel window

// A pin that "c" has hung on a face is selected from beyond the counted slots.
bool selected_hangs() { return cur_selected >= number_of_pins; }

// Whether the goal's pin is drawn: a pin of the scene it was taken from, not yet hung where
// the drawing does not reach it.
bool in_world() { return goal->world == worlds_emptied && !path_to_pin(*goal->pin).empty(); }

}  // namespace

std::size_t set_goal(std::string_view keys) {
    if (number_of_selected == 0) return std::string_view::npos;
    PinNumbers numbers = numbers_of(*selected);
    const std::size_t refused = apply_pin_keys(keys, numbers);
    if (refused == keys.size()) {
        goal = Goal{selected, worlds_emptied, mode, cur_selected, selected_hangs(), numbers};
    }
    return refused;
}

bool goal_set() { return goal.has_value(); }

const PinNumbers& goal_numbers() { return goal->numbers; }

const Pin* goal_pin() {
    if (!goal) return nullptr;
    if (!in_world() && number_of_selected == 1 && mode == goal->scene &&
        cur_selected == goal->slot && selected_hangs() == goal->hung) {
        goal->pin = selected;
        goal->world = worlds_emptied;
    }
    return in_world() ? goal->pin : nullptr;
}

bool goal_reached() {
    const Pin* pin = goal_pin();
    if (pin == nullptr) return false;
    const PinNumbers now = numbers_of(*pin);
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (std::fabs(now[i] - goal->numbers[i]) > reached_within) return false;
    }
    return true;
}

void draw_goal() {
    const Pin* pin = goal_pin();
    if (pin == nullptr || goal_reached()) return;
    const auto [x, y, z, pitch, yaw, roll] = goal->numbers;
    Pin at_goal(x, y, z, pitch, yaw, roll, pin->get_gel());
    std::vector<Hung> path = path_to_pin(*pin);
    path.back().pin = &at_goal;
    // Lit by no light, a vertex takes the material's emission alone, whatever colour the gel
    // asks for; and the faces are drawn as their edges.
    const GLfloat black[] = {0, 0, 0, 1};
    const GLfloat colour[] = {goal_colour.red, goal_colour.green, goal_colour.blue, 1};
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, colour);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(on_screen_width(edge_width));
    glPushMatrix();
    glLoadIdentity();
    place_along(path);
    at_goal.get_gel()->draw_self();
    glPopMatrix();
    glLineWidth(1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}
