// The window, its fixed rendering state and the three projections.
#pragma once

// Creates the 700 x 700 window titled "Ostrel", sets the fixed state and projection 0, and
// registers the callbacks.
void set_world();

extern const int num_views;

// Applies the projection chosen by view_mode; a value outside 0 to num_views - 1 is ignored.
void swap_view();
