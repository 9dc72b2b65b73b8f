// The one reason a test skips itself: a program that it runs is not installed. A program that
// is there and fails is a failure.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "child_process.h"

// Marks the running test skipped, saying why, where `program` is not on PATH; the caller then
// returns when testing::Test::IsSkipped().
inline void skip_unless_installed(const std::string& program) {
    if (!installed(program)) {
        GTEST_SKIP() << program << " is not installed (script/bootstrap test installs it)";
    }
}
