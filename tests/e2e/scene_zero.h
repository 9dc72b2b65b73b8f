// The picture the viewer shows when it starts: scene 0 in the perspective projection.
#pragma once

#include <gtest/gtest.h>

#include "picture.h"

// The large box's front to the lower right of the centre, with the unit box of face 2 on it;
// the turned box far to the upper left; white around.
inline void expect_scene_zero(const Picture& picture) {
    ASSERT_EQ(picture.width(), 700);
    ASSERT_EQ(picture.height(), 700);
    EXPECT_EQ(picture.mismatch({400, 400, 450, 450}, red), "") << "the large box's front";
    EXPECT_EQ(picture.mismatch({352, 352, 385, 385}, yellow), "") << "the unit box on face 2";
    EXPECT_EQ(picture.mismatch({0, 0, 700, 100}, white), "") << "above";
    EXPECT_EQ(picture.mismatch({500, 500, 700, 700}, white), "") << "lower right";
    const Rect turned_box{0, 100, 200, 350};
    EXPECT_GT(picture.count(turned_box, green) + picture.count(turned_box, magenta), 0)
        << "the turned box";
}
