// A window's picture read from the X server the fast way: into a shared-memory image that is
// made once per window size, converted row by row with the channel shifts worked out once.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "picture.h"

class WindowGrab {
public:
    // Grabs the whole window, `width` x `height` pixels. Where the server offers no shared
    // memory (a remote display) each grab goes through XGetImage instead.
    WindowGrab(Display* display, Window window, int width, int height);
    ~WindowGrab();
    WindowGrab(const WindowGrab&) = delete;
    WindowGrab& operator=(const WindowGrab&) = delete;

    int width() const { return w; }
    int height() const { return h; }
    // The window's picture now; an empty one when it cannot be read (the window is gone).
    Picture grab();

private:
    Display* display;
    Window window;
    int w, h;
    XShmSegmentInfo segment{};
    XImage* shared = nullptr;  // null when shared memory is not to be had
};

// The picture in an image of the window, whatever its visual's channel masks.
Picture picture_of(const XImage& image);
