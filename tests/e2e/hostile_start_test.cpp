// Starting the real program where it cannot run, or with arguments it does not know.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "viewer.h"

extern char** environ;

namespace {

// This process's environment, less DISPLAY, with `display` as DISPLAY when it is given.
std::vector<std::string> environment_with_display(const char* display) {
    std::vector<std::string> out;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) out.push_back(*entry);
    }
    if (display != nullptr) out.push_back(std::string("DISPLAY=") + display);
    return out;
}

TEST(HostileStart, WithoutAnXServerItFailsWithGlutsMessageAndNoCrash) {
    struct Case {
        const char* name;
        const char* display;  // null: no DISPLAY at all
    };
    const Case cases[] = {{"no DISPLAY", nullptr}, {"a DISPLAY with no server", ":99999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> environment = environment_with_display(c.display);
        Viewer viewer({}, &environment);
        const int status = viewer.wait_for_exit(Seconds(20));
        ASSERT_NE(status, -1) << "still running";
        EXPECT_FALSE(viewer.signalled()) << "ended by a signal, status " << status;
        EXPECT_NE(status, 0);
        const std::string display_name = c.display != nullptr ? c.display : "";
        EXPECT_NE(viewer.errors().find("failed to open display '" + display_name + "'"),
                  std::string::npos)
            << viewer.errors();
        EXPECT_EQ(viewer.output(), "");
    }
}

TEST(HostileStart, UnknownArgumentsAreIgnoredAndSceneZeroIsShown) {
    Picture usual;
    {
        Viewer viewer;
        ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
        usual = viewer.capture();
    }
    Viewer viewer({"--bogus", "-x", "12", "zz"});
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    EXPECT_TRUE(viewer.capture() == usual);
    EXPECT_TRUE(viewer.running());
    EXPECT_EQ(viewer.output(), "");
}

}  // namespace
