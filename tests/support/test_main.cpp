// The main of the test programs: their files inside the build tree, then every test.
#include <gtest/gtest.h>

#include "test_environment.h"

int main(int argc, char** argv) {
    keep_files_in_build_tree();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
