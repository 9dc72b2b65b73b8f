// The one global world state: the pin table, the selection, the scene and projection indices
// and the redraw flag. Every part of the program reads and writes these directly.
#pragma once

#include <vector>

class Pin;

extern int changed;             // 1 when the picture is out of date
extern int number_of_pins;      // slots 0 to number_of_pins - 1 hold the top-level pins
extern int number_of_selected;  // 1 while a pin is selected
extern int cur_selected;        // the slot the selection was last taken from
extern std::vector<Pin*> pins;  // 200 slots, never resized; the pins are not owned
extern Pin* selected;           // meaningful only while number_of_selected is 1
extern int mode;                // the preset scene, 0 to num_modes - 1 (world/scenes.h)
extern int view_mode;           // the projection, 0 to num_views - 1 (shell/window.h)
// How many times the world has been emptied for a scene: a scene's pins take the places in
// memory of those of the scene before, and what refers to a pin tells them apart by this.
extern int worlds_emptied;

// Empties the world before a scene is built: no pins, no selection, nothing to redraw.
void reset_world();
