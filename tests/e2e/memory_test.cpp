// The real program's resident memory stays flat while the scenes are built over and over.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "needs_display.h"
#include "resident_memory.h"
#include "viewer.h"

namespace {

// Each batch of five scene cycles ends with "v", on a picture no frame before it shows, which
// tells that every stroke has been handled. Waiting for each keeps the viewer's unread X events
// (4 MiB for 5000 strokes sent at once) out of what this test measures.
const int cycles_per_batch = 5, scenes = 5;

class Memory : public NeedsDisplay {};

TEST_F(Memory, FiveThousandSceneChangesGrowResidentMemoryByLessThanOneMebibyte) {
    // Mesa's software rasterizer draws on this thread alone: its helper threads each take
    // memory when they first get work, whenever the scheduler gives it to them.
    const std::vector<std::string> environment = environment_with({"LP_NUM_THREADS=0"});
    Viewer viewer({}, &environment);
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();

    // Scene 0 in the three projections.
    std::vector<Picture> projections = {viewer.capture()};
    for (int view = 1; view < 3; ++view) {
        viewer.key("v");
        projections.push_back(viewer.wait_for_change(projections.back()));
    }
    ASSERT_FALSE(projections[1] == projections[0]);
    ASSERT_FALSE(projections[2] == projections[1]);
    ASSERT_FALSE(projections[2] == projections[0]);
    int view = 2;
    auto batch = [&] {
        for (int i = 0; i < cycles_per_batch * scenes; ++i) viewer.key("grave");
        viewer.key("v");
        view = (view + 1) % 3;
        return viewer.wait_for_picture(projections[view]) == projections[view];
    };

    // One batch in each projection first, so that what the first frames of each scene in each
    // projection allocate once, and the backlog of one batch, are counted before.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(batch());
    const pid_t pid = viewer.process_id();
    // Two runs of 5000 changes. Mesa still takes memory once now and then, at moments of its
    // own (some 500 KiB, seen in about one run in five on a loaded machine); what the scenes
    // leaked would show in both runs, such a one-off in one only.
    const int changes = 5000;
    std::vector<long> resident = {resident_memory(pid).current_kib};
    for (int run = 0; run < 2; ++run) {
        for (int done = 0; done < changes; done += cycles_per_batch * scenes) {
            ASSERT_TRUE(batch()) << "the batch after " << done << " scene changes did not end";
        }
        resident.push_back(resident_memory(pid).current_kib);
    }
    ASSERT_GT(resident[0], 0);
    ASSERT_GT(resident[2], 0);

    const long growth = std::min(resident[1] - resident[0], resident[2] - resident[1]);
    std::cout << "resident memory: " << resident[0] << ", " << resident[1] << " and " << resident[2]
              << " KiB before and after each of two runs of " << changes
              << " scene changes; growth in the lesser run " << growth << " KiB\n";
    RecordProperty("resident_growth_kib", std::to_string(growth));
    EXPECT_LT(growth, 1024);
    EXPECT_TRUE(viewer.running());
}

}  // namespace
