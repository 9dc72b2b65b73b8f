// The preset scenes.
#pragma once

extern const int num_modes;

// Empties the world and builds scene `mode`; a mode outside 0 to num_modes - 1 leaves the world
// empty. The previous scene's gels and pins are released.
void setup();
