// The real program starts, opens its window and shows scene 0.
#include <gtest/gtest.h>

#include "viewer.h"

namespace {

TEST(RealProgram, OpensItsWindowShowingSceneZero) {
    Viewer viewer;
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    const Picture picture = viewer.capture();
    ASSERT_EQ(picture.width(), 700);
    ASSERT_EQ(picture.height(), 700);
    // The large box's front, to the lower right of the centre, with the unit box of face 2 on
    // it; the turned box far to the upper left; white around.
    EXPECT_EQ(picture.mismatch({400, 400, 450, 450}, red), "");
    EXPECT_EQ(picture.mismatch({352, 352, 385, 385}, yellow), "");
    EXPECT_EQ(picture.mismatch({0, 0, 700, 100}, white), "");
    EXPECT_EQ(picture.mismatch({500, 500, 700, 700}, white), "");
    EXPECT_GT(picture.count({0, 100, 200, 350}, green) + picture.count({0, 100, 200, 350}, magenta),
              0);
    EXPECT_TRUE(viewer.running());
}

}  // namespace
