// Opening the X display once to see whether the tests that need it can run.
#include "needs_display.h"

#include <X11/Xlib.h>

#include <cstdlib>

std::string why_no_x_display() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return "no X display: DISPLAY is not set";
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::string("no X display: cannot open DISPLAY ") + name;
    XCloseDisplay(display);
    return {};
}

void NeedsDisplay::SetUp() {
    const std::string why = why_no_x_display();
    if (!why.empty()) GTEST_SKIP() << why;
}
