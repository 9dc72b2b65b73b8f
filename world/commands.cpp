// Selection and pin commands over the world state.
#include "world/commands.h"

#include "scene/gel.h"
#include "scene/pin.h"
#include "world/world.h"

namespace {

constexpr double move_step = 0.5;  // scene units
constexpr double turn_step = 2.5;  // degrees

// Steps one field of the selected pin; the sum is formed in double and stored as float.
void step_selected(float (Pin::*get)() const, void (Pin::*set)(float), double step) {
    if (number_of_selected == 0) return;
    (selected->*set)(static_cast<float>((selected->*get)() + step));
}

void select_slot(int slot) {
    cur_selected = slot;
    number_of_selected = 1;
    selected = pins[slot];
}

}  // namespace

void select_next() {
    if (number_of_pins == 0) {
        number_of_selected = 0;
        return;
    }
    select_slot((cur_selected + 1) % number_of_pins);
}

void select_prev() {
    if (number_of_pins == 0) {
        number_of_selected = 0;
        return;
    }
    int slot = (cur_selected - 1) % number_of_pins;
    if (slot < 0) slot = number_of_pins - 1;
    select_slot(slot);
}

void forward_pin() { step_selected(&Pin::get_z, &Pin::set_z, move_step); }
void back_pin() { step_selected(&Pin::get_z, &Pin::set_z, -move_step); }
void up_pin() { step_selected(&Pin::get_y, &Pin::set_y, move_step); }
void down_pin() { step_selected(&Pin::get_y, &Pin::set_y, -move_step); }
void right_pin() { step_selected(&Pin::get_x, &Pin::set_x, move_step); }
void left_pin() { step_selected(&Pin::get_x, &Pin::set_x, -move_step); }
void roll_pin() { step_selected(&Pin::get_roll, &Pin::set_roll, turn_step); }
void roll_pin_back() { step_selected(&Pin::get_roll, &Pin::set_roll, -turn_step); }
void yaw_pin() { step_selected(&Pin::get_yaw, &Pin::set_yaw, turn_step); }
void yaw_pin_back() { step_selected(&Pin::get_yaw, &Pin::set_yaw, -turn_step); }
void pitch_pin() { step_selected(&Pin::get_pitch, &Pin::set_pitch, turn_step); }
void pitch_pin_back() { step_selected(&Pin::get_pitch, &Pin::set_pitch, -turn_step); }

void swap_pins() {
    for (int i = 0; i + 1 < number_of_pins; ++i) {
        Gel* gel = pins[i]->get_gel();
        pins[i]->set_gel(pins[i + 1]->get_gel());
        pins[i + 1]->set_gel(gel);
    }
}

void compose_pins() {
    if (number_of_pins < 2) return;
    // Takes slot 1 off the top level, since no scene has more than two top-level pins.
    --number_of_pins;
    pins[0]->get_gel()->add_to_face(pins[1], 1);
}
