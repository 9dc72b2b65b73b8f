// The window, its fixed rendering state and the three projections.
#pragma once

// Creates the 700 x 700 window titled "Ostrel", sets the fixed state and projection 0, and
// registers the callbacks.
void set_world();

// Applies the projection chosen by view_mode; any value but 0, 1 or 2 is ignored.
void swap_view();
