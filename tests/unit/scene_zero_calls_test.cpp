// The straight-line frames that the build writes from one scene-0 display() make its very calls,
// with the very same arguments, on the recording stand-in: all of them, and all but the flushes.
#include "scene_zero_calls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "recorded_gl.h"
#include "shell/frame.h"
#include "world/scenes.h"
#include "world/world.h"

namespace {

// Each call a frame makes, as "name(arg, ...)" with every argument in full.
std::vector<std::string> calls_of(void (*frame)()) {
    recorded_gl::reset();
    frame();
    std::vector<std::string> calls;
    for (const recorded_gl::Call& call : recorded_gl::calls()) {
        std::string text = call.name + "(";
        for (double arg : call.args) {
            char number[32];
            std::snprintf(number, sizeof number, "%.17g,", arg);
            text += number;
        }
        calls.push_back(text + ")");
    }
    return calls;
}

TEST(SceneZeroCalls, AreTheCallsOfDisplayWithAndWithoutTheFlushes) {
    mode = 0;
    setup();
    const std::vector<std::string> viewer = calls_of(display);
    EXPECT_EQ(calls_of(scene_zero_calls), viewer);
    EXPECT_EQ(static_cast<int>(viewer.size()), scene_zero_call_count);

    std::vector<std::string> without_flushes;
    for (const std::string& call : viewer) {
        if (call != "glFlush()") without_flushes.push_back(call);
    }
    EXPECT_EQ(calls_of(scene_zero_calls_without_flushes), without_flushes);
    EXPECT_EQ(static_cast<int>(viewer.size() - without_flushes.size()), scene_zero_flush_count);
    EXPECT_GT(scene_zero_flush_count, 0);
}

}  // namespace
