// Not a test of its own, and not listed in ctest: the test of an interrupted run starts it under
// a ctest of its own. It starts what the display tests start (the private X server, openbox,
// the viewer, the viewer under valgrind), writes "ready" on the descriptor that OSTREL_READY_FD
// names, and waits to be ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "child_process.h"
#include "needs_display.h"
#include "viewer.h"

namespace {

class Blocking : public NeedsDisplay {};

TEST_F(Blocking, StartsWhatTheDisplayTestsStartAndWaits) {
    const char* ready = std::getenv("OSTREL_READY_FD");
    ASSERT_NE(ready, nullptr) << "only the test of an interrupted run starts this";
    ASSERT_NE(start_process({"openbox", "--sm-disable"}), -1);
    Viewer viewer;
    Viewer under_valgrind({}, nullptr, {}, {"valgrind", "--vgdb=no"});
    ASSERT_EQ(write(std::atoi(ready), "ready\n", 6), 6);
    for (;;) pause();
}

}  // namespace
