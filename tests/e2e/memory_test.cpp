// The real program's resident memory stays flat while the scenes are built over and over.
#include <gtest/gtest.h>

#include <iostream>

#include "resident_memory.h"
#include "viewer.h"

namespace {

void press(const Viewer& viewer, const std::string& keysym, int times) {
    for (int i = 0; i < times; ++i) viewer.key(keysym);
}

TEST(Memory, FiveThousandSceneChangesGrowResidentMemoryByLessThanOneMebibyte) {
    Viewer viewer;
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();

    // Scene 0 in the three projections. The projection survives a scene change, so a run of
    // scene changes that ends on scene 0, followed by "v", ends on a picture that none of the
    // frames before it can show: when it appears, every stroke before it has been handled.
    const Picture perspective = viewer.capture();
    viewer.key("v");
    const Picture orthographic = viewer.wait_for_change(perspective);
    viewer.key("v");
    const Picture far_near_plane = viewer.wait_for_change(orthographic);
    ASSERT_FALSE(orthographic == perspective);
    ASSERT_FALSE(far_near_plane == orthographic);
    ASSERT_FALSE(far_near_plane == perspective);

    // One cycle first, so that whatever the first scene changes allocate once is counted before.
    press(viewer, "grave", 5);
    viewer.key("v");
    ASSERT_TRUE(viewer.wait_for_picture(perspective) == perspective);
    const pid_t pid = viewer.process_id();
    const long before = resident_memory(pid).current_kib;
    ASSERT_GT(before, 0);

    press(viewer, "grave", 5000);
    viewer.key("v");
    ASSERT_TRUE(viewer.wait_for_picture(orthographic, Seconds(120)) == orthographic);
    const long after = resident_memory(pid).current_kib;
    ASSERT_GT(after, 0);

    const long growth = after - before;
    std::cout << "resident memory: " << before << " KiB before, " << after
              << " KiB after 5000 scene changes, growth " << growth << " KiB\n";
    RecordProperty("resident_growth_kib", std::to_string(growth));
    EXPECT_LT(growth, 1024);
    EXPECT_TRUE(viewer.running());
}

}  // namespace
