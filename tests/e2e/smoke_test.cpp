// The real program starts, opens its window and shows scene 0.
#include <gtest/gtest.h>

#include "scene_zero.h"
#include "viewer.h"

namespace {

TEST(RealProgram, OpensItsWindowShowingSceneZero) {
    Viewer viewer;
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    expect_scene_zero(viewer.capture());
    EXPECT_TRUE(viewer.running());
}

}  // namespace
