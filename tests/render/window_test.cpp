// The window that set_world makes, as the X server and the real renderer made it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "needs_display.h"
#include "render_window.h"

namespace {

class RealWindow : public NeedsDisplay {};

TEST_F(RealWindow, IsRgbDoubleBufferedWithADepthBufferAt700By700) {
    open_viewer_window();
    EXPECT_EQ(glutGet(GLUT_WINDOW_RGBA), 1);
    EXPECT_EQ(glutGet(GLUT_WINDOW_DOUBLEBUFFER), 1);
    EXPECT_GT(glutGet(GLUT_WINDOW_DEPTH_SIZE), 0);
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 700);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 700);
}

}  // namespace
