// Runs the in-process tests, after noting the world state as it stood when main began, in their
// own environment in the build tree, with the recording GL's translations and turns heard as
// the web build's GL wrappers hear them (web/state.cpp).
#include <gtest/gtest.h>

#include "recorded_gl.h"
#include "test_environment.h"
#include "web/placement.h"
#include "world/world.h"
#include "world_at_start.h"

WorldAtStart world_at_start;

int main(int argc, char** argv) {
    world_at_start = {changed,  number_of_pins, number_of_selected, cur_selected, pins,
                      selected, mode,           view_mode};
    recorded_gl::listen_to_transforms(note_call);
    set_up_test_program();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
