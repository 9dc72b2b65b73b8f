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

const std::vector<Binding> bindings = {
#include "shell/key_table.inc"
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
