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
    int num_modes;
    int view_mode;
    int num_views;
};

extern WorldAtStart world_at_start;
