// Runs the in-process tests, after noting the world state as it stood when main began, in their
// own environment in the build tree.
#include <gtest/gtest.h>

#include "test_environment.h"
#include "world/world.h"
#include "world_at_start.h"

WorldAtStart world_at_start;

int main(int argc, char** argv) {
    world_at_start = {changed,  number_of_pins, number_of_selected, cur_selected, pins,
                      selected, mode,           view_mode};
    set_up_test_program();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
