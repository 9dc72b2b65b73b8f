// The X11 window's class hint and icon, set with Xlib on the window of the current GLX
// context after GLUT has made it, and its first frame.
#include "shell/x11_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "shell/frame.h"

#if defined(OSTREL_WINDOW_ICON)
// Made at build time from data/ostrel.svg: the icon at 16, 32 and 48 pixels in _NET_WM_ICON's
// layout, each size as its width and height and then its pixels row by row, one 0xAARRGGBB
// value each.
extern const unsigned long ostrel_window_icon[];
extern const int ostrel_window_icon_length;
#endif

void settle_x11_window() {
    Display* server = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (server == nullptr || window == None) return;

    // The names that window managers' rules, docks and the menu entry's StartupWMClass know
    // the window by.
    char name[] = "ostrel";
    char class_name[] = "Ostrel";
    XClassHint hint{name, class_name};
    XSetClassHint(server, window, &hint);
#if defined(OSTREL_WINDOW_ICON)
    XChangeProperty(server, window, XInternAtom(server, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(ostrel_window_icon),
                    ostrel_window_icon_length);
#endif

    // Mesa's software renderer reads the window's size when the context is made current and
    // reads it again only after a swap. glutCreateWindow waits for the window to be mapped, so
    // a window started iconic gets GLUT's first frame only after GLUT's resize to 700 x 700,
    // and that frame would be drawn at the 300 x 300 the window was made with, into its corner,
    // and stay there. The first frame is drawn here instead, at the size the window has now,
    // so that GLUT's own first frame reads the size it has then.
    display();
}
