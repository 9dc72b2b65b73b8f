// The viewer's own window, opened on the X server in DISPLAY, and frames read back from it.
#pragma once

#include "picture.h"

// Opens the window through set_world and waits until it is mapped at 700 x 700. Once a process.
void open_viewer_window();

// Builds `scene`, applies projection `view` and reads back the frame the real code draws.
Picture render_scene(int scene, int view);

// Reads back the frame for the world as it stands.
Picture render_current();
