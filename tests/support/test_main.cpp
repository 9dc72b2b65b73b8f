// The main of the test programs: their own environment in the build tree, then every test; 77
// where every test skipped itself.
#include <gtest/gtest.h>

#include "test_environment.h"

int main(int argc, char** argv) {
    set_up_test_program();
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // A run whose every test skipped itself is skipped, not passed: 77 says so to ctest.
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (status == 0 && run.test_to_run_count() > 0 &&
        run.skipped_test_count() == run.test_to_run_count()) {
        return 77;
    }
    return status;
}
