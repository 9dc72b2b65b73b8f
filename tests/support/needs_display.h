// The fixture of the tests that need an X server. They run on the test program's own Xvfb
// (private_x_server.h), never on the display that DISPLAY names; where Xvfb is not installed
// they report themselves skipped, and where it is there but cannot start they fail, saying why.
#pragma once

#include <gtest/gtest.h>

class NeedsDisplay : public testing::Test {
protected:
    // A fixture that adds its own set-up calls this first, and returns when IsSkipped() or
    // HasFatalFailure().
    void SetUp() override;
};
