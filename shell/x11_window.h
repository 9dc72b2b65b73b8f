// What the X11 window gets besides GLUT's own set-up; only X11 builds compile it.
#pragma once

// On the window of the current GLX context: the class hint (res_name "ostrel", res_class
// "Ostrel") and the icon in _NET_WM_ICON, which GLUT offers no call for; and, where GLUT would
// draw its first frame only after resizing the window, that frame drawn at once (see the .cpp).
// Called once the scene is built.
void settle_x11_window();
