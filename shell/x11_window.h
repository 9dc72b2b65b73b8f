// What the X11 window gets besides GLUT's own set-up; only X11 builds compile it.
#pragma once

// On the window of the current GLX context: the class hint (res_name "ostrel", res_class
// "Ostrel") and the icon in _NET_WM_ICON, which GLUT offers no call for; then one swap of a
// cleared frame, so that the first frame is drawn at the window's actual size (see the .cpp).
void settle_x11_window();
