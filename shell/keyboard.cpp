// The key map and the keyboard callback that runs it.
#include "shell/keyboard.h"

#include <cstdlib>
#include <iostream>

#include "shell/window.h"
#include "world/commands.h"
#include "world/scenes.h"
#include "world/world.h"

namespace {

// The index is advanced before the call, so the call applies the new value.
void next_scene() {
    mode = (mode + 1) % num_modes;
    setup();
}

void next_view() {
    view_mode = (view_mode + 1) % num_views;
    swap_view();
}

void quit() { std::exit(0); }

}  // namespace

// "N" and "p" both select the previous pin: they are recognised keys, and this gives them
// something useful to do.
const std::vector<Binding> bindings = {
    {'n', "select the next top-level pin", select_next},
    {'N', "select the previous top-level pin", select_prev},
    {'p', "select the previous top-level pin", select_prev},
    {'r', "roll the selected pin 2.5 degrees about X", roll_pin},
    {'R', "roll the selected pin back 2.5 degrees about X", roll_pin_back},
    {'t', "pitch the selected pin 2.5 degrees about Y", pitch_pin},
    {'T', "pitch the selected pin back 2.5 degrees about Y", pitch_pin_back},
    {'y', "yaw the selected pin 2.5 degrees about Z", yaw_pin},
    {'Y', "yaw the selected pin back 2.5 degrees about Z", yaw_pin_back},
    {'s', "pass the gels one place along the top-level pins", swap_pins},
    {'c', "hang the second top-level pin on the top face of the first one's box", compose_pins},
    {'v', "switch to the next projection", next_view},
    {'8', "move the selected pin up by 0.5", up_pin},
    {'2', "move the selected pin down by 0.5", down_pin},
    {'4', "move the selected pin left by 0.5", left_pin},
    {'6', "move the selected pin right by 0.5", right_pin},
    {'+', "move the selected pin towards the eye by 0.5", forward_pin},
    {'-', "move the selected pin away from the eye by 0.5", back_pin},
    {'`', "build the next scene afresh", next_scene},
    {'q', "quit", quit},
};

const Binding* binding_of(unsigned char key) {
    for (const Binding& binding : bindings) {
        if (binding.key == key) return &binding;
    }
    return nullptr;
}

void keyboard(unsigned char key, int, int) {
    const Binding* binding = binding_of(key);
    if (binding != nullptr) {
        binding->command();
    } else {
        std::cout << "the key stroke is: " << key << "\n";
    }
    changed = 1;
}
