// Starting the private X server, or skipping the test that needs it.
#include "needs_display.h"

#include "private_x_server.h"

void NeedsDisplay::SetUp() {
    const std::string why = start_private_x_server();
    if (!why.empty()) GTEST_SKIP() << "no X server: " << why;
}
