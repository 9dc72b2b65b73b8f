// The fixture of the tests that need an X server. They run on the test program's own Xvfb
// (private_x_server.h), never on the display that DISPLAY names; where it cannot start they
// report themselves skipped and say why, instead of failing.
#pragma once

#include <gtest/gtest.h>

class NeedsDisplay : public testing::Test {
protected:
    // A fixture that adds its own set-up calls this first and returns when IsSkipped().
    void SetUp() override;
};
