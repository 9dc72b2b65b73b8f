// Selection and pin commands over the world state.
#include "world/commands.h"

#include "scene/gel.h"
#include "scene/pin.h"
#include "world/world.h"

namespace {

constexpr double move_step = 0.5;  // scene units
constexpr double turn_step = 2.5;  // degrees

// The pin command of row `row` of pin_steps; std::get stops the build for a row that is not
// there.
template <std::size_t row>
void step_selected() {
    if (number_of_selected != 0) apply_step(std::get<row>(pin_steps), *selected);
}

// Sets index, count and pointer together so they agree; slot must be below number_of_pins.
void select_slot(int slot) {
    cur_selected = slot;
    number_of_selected = 1;
    selected = pins[slot];
}

}  // namespace

const std::array<PinStep, 12> pin_steps = {{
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
}};

void apply_step(const PinStep& step, Pin& pin) {
    (pin.*step.set)(static_cast<float>((pin.*step.get)() + step.change));
}

void select_next() {
    if (number_of_pins == 0) {
        number_of_selected = 0;
        return;
    }
    // After a reset cur_selected is 0, so with three pins the first call picks slot 1, and slot 2
    // wraps to 0.
    select_slot((cur_selected + 1) % number_of_pins);
}

void select_prev() {
    if (number_of_pins == 0) {
        number_of_selected = 0;
        return;
    }
    // The remainder keeps the sign of the dividend: from slot 0 of three, -1 % 3 is -1, which the
    // next line turns into 2.
    int slot = (cur_selected - 1) % number_of_pins;
    if (slot < 0) slot = number_of_pins - 1;
    select_slot(slot);
}

// Each in the order of its row above.
void forward_pin() { step_selected<0>(); }
void back_pin() { step_selected<1>(); }
void up_pin() { step_selected<2>(); }
void down_pin() { step_selected<3>(); }
void right_pin() { step_selected<4>(); }
void left_pin() { step_selected<5>(); }
void roll_pin() { step_selected<6>(); }
void roll_pin_back() { step_selected<7>(); }
void yaw_pin() { step_selected<8>(); }
void yaw_pin_back() { step_selected<9>(); }
void pitch_pin() { step_selected<10>(); }
void pitch_pin_back() { step_selected<11>(); }

// Neighbour exchanges carry slot 0's gel to the end: A B C becomes B A C, then B C A.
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
