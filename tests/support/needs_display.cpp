// Starting the private X server, skipping the test where Xvfb is not installed, or failing it.
#include "needs_display.h"

#include "private_x_server.h"
#include "skip_unless_installed.h"

void NeedsDisplay::SetUp() {
    skip_unless_installed("Xvfb");
    if (IsSkipped()) return;
    const std::string why = start_private_x_server();
    if (!why.empty()) FAIL() << "no X server: " << why;
}
