// The world state and its reset.
#include "world/world.h"

// Defines the shared state; a reset leaves mode alone because setup() reads it afterwards.
int changed = 0;
int number_of_pins = 0;
int number_of_selected = 0;
int cur_selected = 0;
std::vector<Pin*> pins(200, nullptr);
Pin* selected = nullptr;
int mode = 0;
int view_mode = 0;
int worlds_emptied = 0;

void reset_world() {
    cur_selected = 0;
    changed = 0;
    // Old pointers stay in pins; a zero count marks every slot as unfilled.
    number_of_pins = 0;
    number_of_selected = 0;
    ++worlds_emptied;
}
