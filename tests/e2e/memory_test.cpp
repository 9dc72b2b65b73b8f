// The real program's resident memory stays flat while the scenes are built over and over.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "viewer.h"

namespace {

// VmRSS of the process, in KiB; -1 when it cannot be read.
long resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long kib = -1;
        fields >> kib;
        return kib;
    }
    return -1;
}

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
    const long before = resident_kib(pid);
    ASSERT_GT(before, 0);

    press(viewer, "grave", 5000);
    viewer.key("v");
    ASSERT_TRUE(viewer.wait_for_picture(orthographic, Seconds(120)) == orthographic);
    const long after = resident_kib(pid);
    ASSERT_GT(after, 0);

    const long growth = after - before;
    std::cout << "resident memory: " << before << " KiB before, " << after
              << " KiB after 5000 scene changes, growth " << growth << " KiB\n";
    RecordProperty("resident_growth_kib", std::to_string(growth));
    EXPECT_LT(growth, 1024);
    EXPECT_TRUE(viewer.running());
}

}  // namespace
