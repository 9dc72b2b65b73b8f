// The driver itself: when the program it drives ends early, every look at the window says how
// it ended, instead of the test program crashing on a picture that is not there.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "viewer.h"

namespace {

// Whatever `look` throws, or "nothing thrown".
std::string thrown_by(const std::function<void()>& look) {
    try {
        look();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "nothing thrown";
}

TEST(Driver, SaysHowTheProgramEndedWhenItEndsEarly) {
    struct Case {
        const char* script;
        const char* said;
    };
    const Case cases[] = {
        {"kill -SEGV $$", "the viewer died (signal 11)"},
        {"echo lost >&2; exit 3", "the viewer exited with status 3; its standard error: lost\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Viewer viewer({"-c", c.script}, nullptr, "sh");
        ASSERT_NE(viewer.wait_for_exit(), -1);
        EXPECT_EQ(thrown_by([&] { viewer.wait_for_window(); }), c.said);
        EXPECT_EQ(thrown_by([&] { viewer.capture(); }), c.said);
        EXPECT_EQ(thrown_by([&] { viewer.wait_for_change(Picture()); }), c.said);
    }
}

}  // namespace
