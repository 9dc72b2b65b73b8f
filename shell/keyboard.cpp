// The keyboard callback, and the bindings it runs, compiled in from the key map.
#include "shell/keyboard.h"

#include <cstdlib>
#if defined(__EMSCRIPTEN__)
#include <cstdio>
#else
#include <iostream>
#endif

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

// The rows are made by the build from the key map, shell/key_table.cmake.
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
#if defined(__EMSCRIPTEN__)
        // On the web page iostreams would be four fifths of the WebAssembly; std::cout writes
        // through stdout there too, so stdio writes the same bytes.
        std::fputs("the key stroke is: ", stdout);
        std::putchar(key);
        std::putchar('\n');
#else
        std::cout << "the key stroke is: " << key << "\n";
#endif
    }
    changed = 1;
}
