// The window, its fixed rendering state and the three projections.
#pragma once

// The window's title, and its width and height in pixels once it is reshaped.
inline constexpr char window_title[] = "Ostrel";
inline constexpr int window_size = 700;

// Creates the window titled window_title at GLUT's size, asks for window_size by window_size,
// sets the fixed state and projection 0, and registers the callbacks.
void set_world();

extern const int num_views;

// Applies the projection chosen by view_mode; a value outside 0 to num_views - 1 is ignored.
void swap_view();
