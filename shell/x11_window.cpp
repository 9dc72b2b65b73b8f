// The X11 window's class hint, UTF-8 title, size hints and icon, set with Xlib on the window of
// the current GLX context after GLUT has made it, and its first frame.
#include "shell/x11_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "shell/frame.h"

#if defined(OSTREL_WINDOW_ICON)
// Made at build time from data/ostrel.svg: the icon at 16, 32 and 48 pixels in _NET_WM_ICON's
// layout, each size as its width and height and then its pixels row by row, one 0xAARRGGBB
// value each.
extern const unsigned long ostrel_window_icon[];
extern const int ostrel_window_icon_length;
#endif

namespace {

// A property of 32-bit cardinals on `window`, empty where it is not set.
std::vector<long> cardinals(Display* server, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(server, window, XInternAtom(server, name, False), 0, 1024, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands each 32-bit value over in a long.
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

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

struct Rectangle {
    int x, y, width, height;
};

// Where a window manager has put the window: the rectangle, in root coordinates, of the window
// manager's frame around it, or of the window itself where there is none.
Rectangle frame_of(Display* server, Window window, Window root) {
    Window top = window, parent = window, unused;
    Window* children = nullptr;
    unsigned count = 0;
    while (XQueryTree(server, top, &unused, &parent, &children, &count) != 0) {
        if (children != nullptr) XFree(children);
        if (parent == root || parent == None) break;
        top = parent;
    }
    XWindowAttributes a;
    if (XGetWindowAttributes(server, top, &a) == 0) return {0, 0, 0, 0};
    return {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

// The part of the screen that windows may take: the window manager's work area for the current
// desktop (the screen less its panels), or the whole screen where it names none.
Rectangle usable_area(Display* server, Window root, Screen* screen) {
    Rectangle area{0, 0, WidthOfScreen(screen), HeightOfScreen(screen)};
    long desktop = 0;
    if (const std::vector<long> current = cardinals(server, root, "_NET_CURRENT_DESKTOP");
        !current.empty()) {
        desktop = current[0];
    }
    const std::vector<long> areas = cardinals(server, root, "_NET_WORKAREA");
    const auto at = static_cast<std::size_t>(4 * desktop);
    if (desktop >= 0 && at + 4 <= areas.size() && areas[at + 2] > 0 && areas[at + 3] > 0) {
        area = {int(areas[at]), int(areas[at + 1]), int(areas[at + 2]), int(areas[at + 3])};
    }
    return area;
}

// Where an edge `length` long starts that grows to `grown` about its middle, moved the least to
// lie within the `extent` from `from`; at `from` where it is too long for that.
int grown_about_centre(int start, int length, int grown, int from, int extent) {
    const int centred = start - (grown - length) / 2;
    if (grown >= extent) return from;
    return std::clamp(centred, from, from + extent - grown);
}

// The window's WM_NORMAL_HINTS as GLUT set them.
XSizeHints normal_hints(Display* server, Window window) {
    XSizeHints hints{};
    long supplied = 0;
    XGetWMNormalHints(server, window, &hints, &supplied);
    return hints;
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
    XSizeHints hints = normal_hints(server, window);
    // GLUT marks its own initial size as the user's; this one is the program's.
    hints.flags = (hints.flags & ~USSize) | PSize;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(server, window, &hints);
}

void place_x11_window(int width, int height) {
    Display* server = nullptr;
    const GLXDrawable window = current_window(server);
    if (window == None) return;
    // A place that the user gave (-geometry) keeps its corner as the window grows.
    if ((normal_hints(server, window).flags & (USPosition | PPosition)) != 0) return;
    XWindowAttributes client;
    if (XGetWindowAttributes(server, window, &client) == 0) return;
    const Window root = client.root;
    const Rectangle frame = frame_of(server, window, root);
    const Rectangle area = usable_area(server, root, client.screen);
    // The frame's border and title bar keep their widths as the window grows.
    const int frame_width = width + (frame.width - client.width);
    const int frame_height = height + (frame.height - client.height);
    const int x = grown_about_centre(frame.x, frame.width, frame_width, area.x, area.width);
    const int y = grown_about_centre(frame.y, frame.height, frame_height, area.y, area.height);
    // Only moved: GLUT's own reshape grows it from there, and the frame after the reshape is
    // the one that Mesa draws at the new size. With the hints' default gravity, NorthWest, the
    // place asked for is the frame's corner, which the window keeps as it grows.
    XMoveWindow(server, window, x, y);
    XFlush(server);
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
