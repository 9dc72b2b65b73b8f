// The key map. Keys are compared by exact character code, so "r" and "R" differ.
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

struct Binding {
    unsigned char key;
    void (*command)();
};

const Binding bindings[] = {
    {'n', select_next},   {'N', select_prev}, {'p', select_prev},    {'r', roll_pin},
    {'R', roll_pin_back}, {'t', pitch_pin},   {'T', pitch_pin_back}, {'y', yaw_pin},
    {'Y', yaw_pin_back},  {'s', swap_pins},   {'c', compose_pins},   {'v', next_view},
    {'8', up_pin},        {'2', down_pin},    {'4', left_pin},       {'6', right_pin},
    {'+', forward_pin},   {'-', back_pin},    {'`', next_scene},     {'q', quit},
};

}  // namespace

void keyboard(unsigned char key, int, int) {
    const Binding* binding = nullptr;
    for (const Binding& candidate : bindings) {
        if (candidate.key == key) {
            binding = &candidate;
            break;
        }
    }
    if (binding != nullptr) {
        binding->command();
    } else {
        std::cout << "the key stroke is: " << key << "\n";
    }
    changed = 1;
}
