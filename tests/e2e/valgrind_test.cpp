// The real program under valgrind's memcheck, driven through every scene, selection, move,
// swap, composition and projection and then quit: no memory errors and nothing definitely lost.
#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <sstream>

#include "needs_display.h"
#include "skip_unless_installed.h"
#include "viewer.h"

namespace {

// Everything runs many times slower under valgrind.
const Seconds slow(180);

// Key strokes of which only the last changes the picture, so its new picture tells that all of
// them have been handled; after several that each show, a wait may end on a frame between them.
using Group = std::vector<std::string>;

// Turn and move the selected pin one way, then back; "minus" then brings the scene as built.
// The roll goes there and back at once, for a roll of scene 3's flat label changes no pixel.
const std::vector<Group> there = {{"n", "plus"}, {"t"}, {"y"}, {"8"}, {"6"}};
const Group roll_and_back = {"r", "R"};
const std::vector<Group> back = {{"T"}, {"Y"}, {"2"}, {"4"}};

// Selection steps and keys that do nothing but write a line, then the selected pin moved.
const Group unassigned_keys = {"N", "p", "Q", "space", "Escape", "Return", "plus"};

// In scenes 0 and 1, which have two top-level pins, slot 1 is selected now: pass the gels, hang
// it on the other box and move it there. In the others "s" and "c" need a second pin and do
// nothing, so they go with the move.
const int scenes_with_two_pins = 2;
const std::vector<Group> pass_and_hang_two_pins = {{"s"}, {"c"}, {"plus"}, {"n", "plus"}};
const std::vector<Group> pass_and_hang_one_pin = {{"s", "c", "plus"}, {"n", "plus"}};

// The ERROR SUMMARY and LEAK SUMMARY lines of valgrind's report, for the test's output.
std::string summary_of(const std::string& report) {
    std::istringstream lines(report);
    std::ostringstream out;
    std::string line;
    bool in_leak_summary = false;
    while (std::getline(lines, line)) {
        if (line.find("LEAK SUMMARY") != std::string::npos) in_leak_summary = true;
        if (in_leak_summary || line.find("ERROR SUMMARY") != std::string::npos ||
            line.find("All heap blocks were freed") != std::string::npos) {
            out << line << '\n';
        }
        if (in_leak_summary && line.find("suppressed:") != std::string::npos) {
            in_leak_summary = false;
        }
    }
    return out.str();
}

// Also skipped where valgrind is not installed.
class Valgrind : public NeedsDisplay {
protected:
    void SetUp() override {
        NeedsDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        skip_unless_installed("valgrind");
    }
};

TEST_F(Valgrind, AFullSessionEndsWithNoMemoryErrorsAndNothingDefinitelyLost) {
    // Mesa's simplest software renderer keeps the run short under valgrind.
    const std::vector<std::string> environment =
        environment_with({"LIBGL_ALWAYS_SOFTWARE=1", "GALLIUM_DRIVER=softpipe"});
    const std::vector<std::string> valgrind = {
        "valgrind",
        "--error-exitcode=99",
        "--leak-check=full",
        "--errors-for-leak-kinds=definite",
        "--show-leak-kinds=definite",
        "--num-callers=40",
        "--keep-debuginfo=yes",
        "--suppressions=" OSTREL_VALGRIND_SUPPRESSIONS,
    };
    Viewer viewer({}, &environment, {}, valgrind);
    ASSERT_TRUE(viewer.wait_for_window(slow)) << viewer.errors();

    Picture now = viewer.capture();
    auto group = [&](const Group& keys) {
        for (const std::string& key : keys) viewer.key(key);
        const Picture after = viewer.wait_for_change(now, slow);
        const bool changed = !(after == now);
        now = after;
        return changed;
    };
    // A group that must bring `target` back; for it the last key need not show.
    auto group_back_to = [&](const Group& keys, const Picture& target) {
        for (const std::string& key : keys) viewer.key(key);
        now = viewer.wait_for_picture(target, slow);
        return now == target;
    };
    for (int scene = 0; scene < 5; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        const Picture as_built = now;
        // The three projections; the last "v" may not show, as projections 0 and 2 draw
        // alike what lies beyond 10 units.
        ASSERT_TRUE(group({"v"})) << "projection 1";
        ASSERT_TRUE(group({"v"})) << "projection 2";
        ASSERT_TRUE(group_back_to({"v"}, as_built)) << "projection 0";
        for (const Group& keys : there) ASSERT_TRUE(group(keys)) << keys.back();
        ASSERT_TRUE(group_back_to(roll_and_back, Picture(now))) << "the roll and back";
        for (const Group& keys : back) ASSERT_TRUE(group(keys)) << keys.back();
        ASSERT_TRUE(group_back_to({"minus"}, as_built)) << "back to the scene as built";
        ASSERT_TRUE(group(unassigned_keys)) << "the move after the unassigned keys";
        for (const Group& keys :
             scene < scenes_with_two_pins ? pass_and_hang_two_pins : pass_and_hang_one_pin) {
            ASSERT_TRUE(group(keys)) << keys.front();
        }
        ASSERT_TRUE(group({"grave"})) << "the next scene";
    }
    viewer.key("q");
    const int status = viewer.wait_for_exit(slow);
    const std::string& report = viewer.errors();
    std::cout << summary_of(report);
    ASSERT_NE(status, -1) << "still running after q";
    EXPECT_FALSE(viewer.signalled());
    EXPECT_EQ(status, 0) << report;
    EXPECT_TRUE(std::regex_search(report, std::regex("ERROR SUMMARY: 0 errors from 0 contexts")))
        << report;
    EXPECT_FALSE(std::regex_search(report, std::regex("definitely lost: [1-9]"))) << report;
}

}  // namespace
