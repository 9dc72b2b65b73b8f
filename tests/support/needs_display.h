// The fixture of the tests that need an X server. Where none can be opened (a headless build
// machine) they report themselves skipped and say why, instead of failing.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Why no X display can be opened here; empty when one can.
std::string why_no_x_display();

class NeedsDisplay : public testing::Test {
protected:
    // A fixture that adds its own set-up calls this first and returns when IsSkipped().
    void SetUp() override;
};
