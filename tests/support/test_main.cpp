// The main of the test programs: their own environment in the build tree, then every test.
#include <gtest/gtest.h>

#include "test_environment.h"

int main(int argc, char** argv) {
    set_up_test_program();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
