// The real program under valgrind's memcheck, driven through every scene, selection, move,
// swap, composition and projection and then quit: no memory errors and nothing definitely lost.
#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <sstream>

#include "viewer.h"

extern char** environ;

namespace {

// Everything runs many times slower under valgrind.
const Seconds slow(180);

// One group of key strokes, and whether the picture is sure to change once they are handled.
// Groups whose effect may not show are not waited for; the strokes are handled in order all
// the same.
struct Step {
    std::vector<std::string> keys;
    bool changes;
};

// Run in each of the five scenes, starting from the scene as built.
const std::vector<Step> steps_in_each_scene = {
    {{"n", "plus", "r", "t", "y", "8", "6"}, true},
    // Back to the scene as built, with a few keys that do nothing visible on the way.
    {{"R", "T", "Y", "2", "4", "minus", "N", "p", "Q", "space", "Escape", "Return"}, true},
    // Where there are two pins slot 1 is selected now: pass the gels, hang it, move it there.
    {{"s", "c", "plus"}, true},
    {{"n", "plus"}, true},
    {{"v"}, true},
    {{"v", "v"}, false},
    {{"grave"}, true},
};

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

TEST(Valgrind, AFullSessionEndsWithNoMemoryErrorsAndNothingDefinitelyLost) {
    // Mesa's simplest software renderer keeps the run short under valgrind.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
    environment.push_back("LIBGL_ALWAYS_SOFTWARE=1");
    environment.push_back("GALLIUM_DRIVER=softpipe");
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

    Picture before = viewer.capture();
    for (int scene = 0; scene < 5; ++scene) {
        for (const Step& step : steps_in_each_scene) {
            for (const std::string& key : step.keys) viewer.key(key);
            if (!step.changes) continue;
            const Picture after = viewer.wait_for_change(before, slow);
            ASSERT_FALSE(after == before) << "scene " << scene << ", step " << step.keys[0];
            before = after;
        }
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
