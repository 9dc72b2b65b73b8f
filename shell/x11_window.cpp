// The X11 window's class hint, icon and first swap, set with Xlib and GLX on the window of the
// current context, after GLUT has made it.
#include "shell/x11_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "scene/gl.h"

#if defined(OSTREL_WINDOW_ICON)
// Made at build time from data/ostrel.svg: the icon at 16, 32 and 48 pixels in _NET_WM_ICON's
// layout, each size as its width and height and then its pixels row by row, one 0xAARRGGBB
// value each.
extern const unsigned long ostrel_window_icon[];
extern const int ostrel_window_icon_length;
#endif

void settle_x11_window() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) return;

    // The names that window managers' rules, docks and the menu entry's StartupWMClass know
    // the window by.
    char name[] = "ostrel";
    char class_name[] = "Ostrel";
    XClassHint hint{name, class_name};
    XSetClassHint(display, window, &hint);
#if defined(OSTREL_WINDOW_ICON)
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(ostrel_window_icon),
                    ostrel_window_icon_length);
#endif

    // Mesa's software renderer reads the window's size when the context is made current and
    // reads it again only after a swap. glutCreateWindow waits for the window to be mapped, so
    // a window started iconic gets its first frame only after GLUT's resize to 700 x 700,
    // which would be drawn at the 300 x 300 it was made with, into the corner, and stay there.
    // A swap now, of a frame cleared white, makes the first real frame read the size it has.
    glClear(GL_COLOR_BUFFER_BIT);
    glXSwapBuffers(display, window);
}
