// The viewer that the Debian package installed starts from /usr/bin, shows scene 0 and quits
// with status 0, like the one in the build tree.
#include <gtest/gtest.h>

#include "viewer.h"

namespace {

TEST(InstalledPackage, ViewerShowsSceneZeroAndQuits) {
    Viewer viewer({}, nullptr, "/usr/bin/ostrel");
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    const Picture picture = viewer.capture();
    ASSERT_EQ(picture.width(), 700);
    ASSERT_EQ(picture.height(), 700);
    // The large box's red front with the unit box of face 2 on it, white around.
    EXPECT_EQ(picture.mismatch({400, 400, 450, 450}, red), "");
    EXPECT_EQ(picture.mismatch({352, 352, 385, 385}, yellow), "");
    EXPECT_EQ(picture.mismatch({0, 0, 700, 100}, white), "");
    viewer.key("q");
    EXPECT_EQ(viewer.wait_for_exit(), 0);
}

}  // namespace
