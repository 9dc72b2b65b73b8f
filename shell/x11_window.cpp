// The X11 window's class hint, UTF-8 title, size hints and icon, set with Xlib on the window of
// the current GLX context after GLUT has made it, and its first frame.
#include "shell/x11_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

#include "shell/frame.h"

#if defined(OSTREL_WINDOW_ICON)
// Made at build time from data/ostrel.svg: the icon at 16, 32 and 48 pixels in _NET_WM_ICON's
// layout, each size as its width and height and then its pixels row by row, one 0xAARRGGBB
// value each.
extern const unsigned long ostrel_window_icon[];
extern const int ostrel_window_icon_length;
#endif

namespace {

struct Covered {
    Window window;
    bool covered;  // what GLUT will take the window for once it has read these events
};

// Reads one queued event for XCheckIfEvent, and takes none out of the queue. The last
// VisibilityNotify decides: glutCreateWindow has waited for the window's MapNotify, and no
// UnmapNotify follows it at start (none without a window manager, nor under openbox, started
// iconic or not).
Bool note_visibility(Display*, XEvent* event, XPointer argument) {
    auto* state = reinterpret_cast<Covered*>(argument);
    if (event->xany.window != state->window) return False;
    if (event->type == VisibilityNotify) {
        state->covered = event->xvisibility.state == VisibilityFullyObscured;
    }
    return False;
}

// Whether the events that the server has sent so far, and GLUT has not read yet, will make
// GLUT take the window for covered; it draws no frame while it does.
bool covered_at_start(Display* server, Window window) {
    XSync(server, False);
    Covered state{window, false};
    XEvent event;
    XCheckIfEvent(server, &event, note_visibility, reinterpret_cast<XPointer>(&state));
    return state.covered;
}

// The window of the current GLX context, or None before GLUT has made one.
GLXDrawable current_window(Display*& server) {
    server = glXGetCurrentDisplay();
    return server != nullptr ? glXGetCurrentDrawable() : None;
}

}  // namespace

void set_x11_window_class() {
    Display* server = nullptr;
    const GLXDrawable window = current_window(server);
    if (window == None) return;
    // The names that window managers' rules, docks and the menu entry's StartupWMClass know
    // the window by.
    char name[] = "ostrel";
    char class_name[] = "Ostrel";
    XClassHint hint{name, class_name};
    XSetClassHint(server, window, &hint);
}

void set_x11_window_name(const char* title) {
    Display* server = nullptr;
    const GLXDrawable window = current_window(server);
    if (window == None) return;
    XChangeProperty(server, window, XInternAtom(server, "_NET_WM_NAME", False),
                    XInternAtom(server, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));
}

void set_x11_window_size_hints(int width, int height) {
    Display* server = nullptr;
    const GLXDrawable window = current_window(server);
    if (window == None) return;
    XSizeHints hints{};
    long supplied = 0;
    XGetWMNormalHints(server, window, &hints, &supplied);
    // GLUT marks its own initial size as the user's; this one is the program's.
    hints.flags = (hints.flags & ~USSize) | PSize;
    hints.width = width;
    hints.height = height;
    // The window manager has placed the window at GLUT's small size by now. Grown about its
    // centre, it stays where a centred window of its real size goes; a position that the user
    // gave (-geometry) keeps its corner.
    if ((hints.flags & (USPosition | PPosition)) == 0) {
        hints.flags |= PWinGravity;
        hints.win_gravity = CenterGravity;
    }
    XSetWMNormalHints(server, window, &hints);
}

void set_x11_window_icon() {
#if defined(OSTREL_WINDOW_ICON)
    Display* server = nullptr;
    const GLXDrawable window = current_window(server);
    if (window == None) return;
    XChangeProperty(server, window, XInternAtom(server, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(ostrel_window_icon),
                    ostrel_window_icon_length);
#endif
}

void draw_first_frame_if_covered() {
    Display* server = nullptr;
    const GLXDrawable window = current_window(server);
    // Mesa's software renderer reads the window's size only when a context is made current or
    // after a swap, so GLUT's first frame, drawn at the size the window was made with, makes
    // the next one come out right. GLUT skips that first frame when the window is covered (one
    // restored from iconic is, for a moment): this draws it instead.
    if (window != None && covered_at_start(server, window)) display();
}
