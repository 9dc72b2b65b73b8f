// Starting the real program where it cannot run, or with arguments it does not know.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "needs_display.h"
#include "viewer.h"

namespace {

// 600 unassigned keys, whose lines go nowhere useful; then a grave accent must still bring
// scene 1, whose unit box fills the lower-right quarter, and "q" must end the viewer with 0.
void expect_it_keeps_working(Viewer& viewer) {
    for (int i = 0; i < 600; ++i) viewer.key("Q");
    viewer.key("grave");
    const Rect lower_right{350, 350, 700, 700};
    const Picture picture = viewer.wait_for(
        [&](const Picture& p) { return p.width() == 700 && p.mismatch(lower_right, red).empty(); },
        Seconds(30));
    EXPECT_EQ(picture.mismatch(lower_right, red), "") << "scene 1 did not come";
    viewer.key("q");
    EXPECT_EQ(viewer.wait_for_exit(), 0) << viewer.errors();
    EXPECT_FALSE(viewer.signalled());
}

class HostileStart : public NeedsDisplay {};

// A closed descriptor that the X connection took would receive what is written to the stream:
// the unassigned keys' lines on standard output, the line naming an unknown argument on
// standard error.
TEST_F(HostileStart, WithAStandardStreamClosedItKeepsWorking) {
    struct Case {
        const char* redirection;
        std::vector<std::string> arguments;
    };
    for (const Case& c : {Case{">&-", {}}, Case{"2>&-", {"--bogus"}}}) {
        SCOPED_TRACE(c.redirection);
        Viewer viewer(c.arguments, nullptr, {},
                      {"sh", "-c", std::string("exec \"$0\" \"$@\" ") + c.redirection});
        ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
        expect_it_keeps_working(viewer);
    }
}

TEST_F(HostileStart, WhenTheReaderOfItsOutputGoesAwayItKeepsWorking) {
    Viewer viewer;
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    // More lines than the output buffer holds, so that some reach the reader; then it leaves,
    // as the reader of `ostrel | head -c 1` does.
    for (int i = 0; i < 400; ++i) viewer.key("Q");
    ASSERT_NE(viewer.wait_for_output([](const std::string& out) { return !out.empty(); }), "")
        << "no output reached the reader";
    viewer.close_output();
    expect_it_keeps_working(viewer);
}

// Mesa's software renderer sent to look for its driver in an empty folder, as a broken or
// half-installed driver leaves it: the GL library and GLUT say what failed, and the viewer
// ends with status 1 and adds no message of its own.
TEST_F(HostileStart, WithABrokenGlDriverItEndsWithStatusOneAfterTheGlLibrarysMessages) {
    std::string drivers = testing::TempDir() + "ostrel-no-drivers-XXXXXX";
    ASSERT_NE(mkdtemp(drivers.data()), nullptr) << "cannot make a folder in " << testing::TempDir();
    const std::vector<std::string> environment =
        environment_with({"LIBGL_DRIVERS_PATH=" + drivers, "LIBGL_ALWAYS_SOFTWARE=1"});
    Viewer viewer({}, &environment);
    const int status = viewer.wait_for_exit(Seconds(20));
    rmdir(drivers.c_str());
    ASSERT_NE(status, -1) << "still running";
    EXPECT_FALSE(viewer.signalled()) << "ended by a signal, status " << status;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(viewer.errors().rfind("libGL error: ", 0), 0u) << viewer.errors();
    std::istringstream lines(viewer.errors());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("ostrel:", 0), 0u) << line;
    }
    EXPECT_EQ(viewer.output(), "");
}

// Needs no X server of its own, so it runs on a headless machine too.
TEST(WithoutAnXServer, ItFailsWithGlutsMessageAndNoCrash) {
    struct Case {
        const char* name;
        const char* display;  // null: no DISPLAY at all
    };
    // A unix-socket display, so Xlib does not go on to try TCP.
    const Case cases[] = {{"no DISPLAY", nullptr}, {"a DISPLAY with no server", "unix:99999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> environment = environment_with(
            {c.display != nullptr ? std::string("DISPLAY=") + c.display : "DISPLAY"});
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

TEST_F(HostileStart, UnknownArgumentsAreNamedThenIgnoredAndSceneZeroIsShown) {
    Picture usual;
    {
        Viewer viewer;
        ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
        usual = viewer.capture();
    }
    // GLUT takes -geometry and its value out of the command line; what it leaves is named.
    Viewer viewer({"--bogus", "-geometry", "300x200+5+5", "-x", "12", "two words", "-h"});
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    EXPECT_TRUE(viewer.capture() == usual);
    EXPECT_TRUE(viewer.running());
    EXPECT_EQ(viewer.output(), "");
    std::string named;
    for (const char* argument : {"--bogus", "-x", "12", "two words", "-h"}) {
        named += std::string("ostrel: ignoring '") + argument +
                 "' (ostrel --help lists what it takes)\n";
    }
    EXPECT_EQ(viewer.errors(), named);
}

}  // namespace
