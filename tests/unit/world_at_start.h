// The world state as it stood when main began, before any test ran.
#pragma once

#include <vector>

class Pin;

struct WorldAtStart {
    int changed;
    int number_of_pins;
    int number_of_selected;
    int cur_selected;
    std::vector<Pin*> pins;
    Pin* selected;
    int mode;
    int view_mode;
};

extern WorldAtStart world_at_start;
