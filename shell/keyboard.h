// The keyboard callback: one command per character key, from one table of bindings.
#pragma once

#include <vector>

// One key: its character, its name in words, what it does in words, and the command it runs.
// The build makes the rows from the key map, shell/key_table.cmake, and every document that
// lists the keys from the same map.
struct Binding {
    unsigned char key;
    const char* name;
    const char* words;
    void (*command)();
};

// The key map, in the order keys are compared.
extern const std::vector<Binding> bindings;

// The first binding of `key`, or null when the key is unassigned.
const Binding* binding_of(unsigned char key);

// Runs the key's command, or writes a diagnostic line for an unassigned key, then marks the
// picture out of date. "q" ends the process with status 0.
void keyboard(unsigned char key, int x, int y);
