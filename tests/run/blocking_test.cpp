// Not a test of its own, and not listed in ctest: the test of an interrupted run starts it under
// a ctest of its own. It starts what the display tests start (the private X server, and the
// viewer and the viewer under valgrind on it, and each window manager on a server of its own,
// openbox on the private one), writes "ready" on the descriptor that OSTREL_READY_FD names, and
// waits to be ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "child_process.h"
#include "needs_display.h"
#include "private_x_server.h"
#include "viewer.h"
#include "window_manager.h"

namespace {

class Blocking : public NeedsDisplay {};

TEST_F(Blocking, StartsWhatTheDisplayTestsStartAndWaits) {
    const char* ready = std::getenv("OSTREL_READY_FD");
    ASSERT_NE(ready, nullptr) << "only the test of an interrupted run starts this";
    // The managers' homes in the folder that ctest runs this in, which the test of the
    // interrupted run removes: ended by a signal, they cannot remove their own.
    setenv("TMPDIR", std::filesystem::current_path().c_str(), 1);
    const WindowManager openbox("openbox", std::getenv("DISPLAY"));
    ASSERT_EQ(openbox.failure, "");
    std::vector<std::unique_ptr<XServer>> servers;
    std::vector<std::unique_ptr<WindowManager>> managers;
    for (const char* name : {"icewm", "fluxbox", "xfwm4"}) {
        servers.push_back(std::make_unique<XServer>("1280x720"));
        ASSERT_EQ(servers.back()->failure, "");
        managers.push_back(std::make_unique<WindowManager>(name, servers.back()->display()));
        ASSERT_EQ(managers.back()->failure, "");
    }
    Viewer viewer;
    Viewer under_valgrind({}, nullptr, {}, {"valgrind", "--vgdb=no"});
    ASSERT_EQ(write(std::atoi(ready), "ready\n", 6), 6);
    for (;;) pause();
}

}  // namespace
