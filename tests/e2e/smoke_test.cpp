// The real program starts, opens its window and shows scene 0.
#include <gtest/gtest.h>

#include "needs_display.h"
#include "scene_zero.h"
#include "viewer.h"

namespace {

class RealProgram : public NeedsDisplay {};

TEST_F(RealProgram, OpensItsWindowShowingSceneZero) {
    Viewer viewer;
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    expect_scene_zero(viewer.capture());
    EXPECT_TRUE(viewer.running());
}

}  // namespace
