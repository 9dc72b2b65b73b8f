// What the X11 window gets besides GLUT's own set-up; only X11 builds compile it. Each acts on
// the window of the current GLX context, once GLUT has made and mapped it.
#pragma once

// The class hint, res_name "ostrel" and res_class "Ostrel", which GLUT sets none of.
void set_x11_window_class();

// _NET_WM_NAME, the title as UTF-8, which window managers prefer to GLUT's WM_NAME.
void set_x11_window_name(const char* title);

// WM_NORMAL_HINTS with the size that the window is reshaped to, as the program's size.
void set_x11_window_size_hints(int width, int height);

// Moves the window, which the window manager has placed at GLUT's initial size, to where it
// lies once grown to its real size from its corner: grown about its centre, moved the least to
// lie on the screen's free part (at its corner where the window is too large for that); so it
// stays centred where the manager centres windows and keeps its corner where the manager puts
// it in one. A place that the user gave (-geometry) is kept. Call it before GLUT's event loop
// makes the reshape.
void place_x11_window(int width, int height);

// The icon at 16, 32 and 48 pixels in _NET_WM_ICON, which GLUT offers no call for; nothing in
// a build made without the icon.
void set_x11_window_icon();

// Draws the first frame at once where GLUT would skip it because the window is covered, as one
// started iconic is when restored; call it once the scene is built (see the .cpp).
void draw_first_frame_if_covered();
