// The viewer that the Debian package installed starts from /usr/bin, shows scene 0 and quits
// with status 0, like the one in the build tree.
#include <gtest/gtest.h>

#include "needs_display.h"
#include "scene_zero.h"
#include "viewer.h"

namespace {

class InstalledPackage : public NeedsDisplay {};

TEST_F(InstalledPackage, ViewerShowsSceneZeroAndQuits) {
    Viewer viewer({}, nullptr, "/usr/bin/ostrel");
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    expect_scene_zero(viewer.capture());
    viewer.key("q");
    EXPECT_EQ(viewer.wait_for_exit(), 0);
}

}  // namespace
