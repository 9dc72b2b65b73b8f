// What the X11 window gets besides GLUT's own set-up; only X11 builds compile it. Each acts on
// the window of the current GLX context, once GLUT has made and mapped it.
#pragma once

// The class hint, res_name "ostrel" and res_class "Ostrel", which GLUT sets none of.
void set_x11_window_class();

// The icon at 16, 32 and 48 pixels in _NET_WM_ICON, which GLUT offers no call for; nothing in
// a build made without the icon.
void set_x11_window_icon();

// Draws the first frame at once where GLUT would skip it because the window is covered, as one
// started iconic is when restored; call it once the scene is built (see the .cpp).
void draw_first_frame_if_covered();
