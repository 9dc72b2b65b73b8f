// The commands that act on the top-level pins: selection, stepping the selected pin, passing
// the gels along and hanging one pin on another's box. A command that cannot apply does nothing.
#pragma once

#include <array>

class Pin;

void select_next();
void select_prev();

void forward_pin();
void back_pin();
void up_pin();
void down_pin();
void right_pin();
void left_pin();
void roll_pin();
void roll_pin_back();
void yaw_pin();
void yaw_pin_back();
void pitch_pin();
void pitch_pin_back();

// Rotates the gels one place towards slot 0; the pins keep their places.
void swap_pins();
void compose_pins();

// What a pin command does to a pin: the field it steps and by how much (scene units for x, y
// and z, degrees for the angles). Each pin command is made from its row of pin_steps, and the
// web page reads the table to turn a value typed there into the key presses that reach it.
struct PinStep {
    void (*command)();
    const char* field;  // "x", "y", "z", "pitch", "yaw" or "roll"
    double change;
    float (Pin::*get)() const;
    void (Pin::*set)(float);
};

// The twelve pin commands, one row each.
extern const std::array<PinStep, 12> pin_steps;

// Steps `pin` as `step` says: the sum is formed in double and stored as float. A copy of a pin
// steps as the selected one does.
void apply_step(const PinStep& step, Pin& pin);
