// The five preset scenes.
#pragma once

// Empties the world and builds scene `mode`; a mode outside 0 to 4 leaves the world empty.
// The previous scene's gels and pins are released.
void setup();
