// Selection and pin commands over the world state.
#include "world/commands.h"

#include "scene/gel.h"
#include "scene/pin.h"
#include "world/world.h"

namespace {

constexpr double move_step = 0.5;  // scene units
constexpr double turn_step = 2.5;  // degrees

// The one table of the pin commands' steps.
const PinStep pin_steps[] = {
    {forward_pin, "z", move_step, &Pin::get_z, &Pin::set_z},
    {back_pin, "z", -move_step, &Pin::get_z, &Pin::set_z},
    {up_pin, "y", move_step, &Pin::get_y, &Pin::set_y},
    {down_pin, "y", -move_step, &Pin::get_y, &Pin::set_y},
    {right_pin, "x", move_step, &Pin::get_x, &Pin::set_x},
    {left_pin, "x", -move_step, &Pin::get_x, &Pin::set_x},
    {roll_pin, "roll", turn_step, &Pin::get_roll, &Pin::set_roll},
    {roll_pin_back, "roll", -turn_step, &Pin::get_roll, &Pin::set_roll},
    {yaw_pin, "yaw", turn_step, &Pin::get_yaw, &Pin::set_yaw},
    {yaw_pin_back, "yaw", -turn_step, &Pin::get_yaw, &Pin::set_yaw},
    {pitch_pin, "pitch", turn_step, &Pin::get_pitch, &Pin::set_pitch},
    {pitch_pin_back, "pitch", -turn_step, &Pin::get_pitch, &Pin::set_pitch},
};

// Steps one field of the selected pin as `command` does; the sum is formed in double and stored
// as float.
void step_selected(void (*command)()) {
    if (number_of_selected == 0) return;
    const PinStep& step = *pin_step_of(command);
    (selected->*step.set)(static_cast<float>((selected->*step.get)() + step.change));
}

void select_slot(int slot) {
    cur_selected = slot;
    number_of_selected = 1;
    selected = pins[slot];
}

}  // namespace

const PinStep* pin_step_of(void (*command)()) {
    for (const PinStep& step : pin_steps) {
        if (step.command == command) return &step;
    }
    return nullptr;
}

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

void forward_pin() { step_selected(forward_pin); }
void back_pin() { step_selected(back_pin); }
void up_pin() { step_selected(up_pin); }
void down_pin() { step_selected(down_pin); }
void right_pin() { step_selected(right_pin); }
void left_pin() { step_selected(left_pin); }
void roll_pin() { step_selected(roll_pin); }
void roll_pin_back() { step_selected(roll_pin_back); }
void yaw_pin() { step_selected(yaw_pin); }
void yaw_pin_back() { step_selected(yaw_pin_back); }
void pitch_pin() { step_selected(pitch_pin); }
void pitch_pin_back() { step_selected(pitch_pin_back); }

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
