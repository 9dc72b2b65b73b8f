// The window that set_world makes, as the X server and the real renderer made it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "needs_display.h"
#include "render_window.h"
#include "world/world.h"

namespace {

class RealWindow : public NeedsDisplay {};

TEST_F(RealWindow, IsRgbDoubleBufferedWithADepthBufferAt700By700) {
    open_viewer_window();
    EXPECT_EQ(glutGet(GLUT_WINDOW_RGBA), 1);
    EXPECT_EQ(glutGet(GLUT_WINDOW_DOUBLEBUFFER), 1);
    EXPECT_GT(glutGet(GLUT_WINDOW_DEPTH_SIZE), 0);
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 700);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 700);
    // And the renderer draws it at that size from the first frame: an empty world, read back at
    // once, is white to the corner farthest from GL's origin.
    number_of_pins = 0;
    EXPECT_EQ(render_current().mismatch({0, 0, 700, 700}, white, 0), "");
}

}  // namespace
