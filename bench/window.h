// The viewer's own window for the benchmarks that draw with the real GL.
#pragma once

// Opens the window through set_world on the X server in DISPLAY, waits until it is 700 x 700
// and sets the viewport to it. Exits the process with a message when that fails.
void open_window();
