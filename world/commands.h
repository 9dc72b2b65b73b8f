// The commands that act on the top-level pins: selection, stepping the selected pin, passing
// the gels along and hanging one pin on another's box. A command that cannot apply does nothing.
#pragma once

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

// What a pin command does to the selected pin: the field it steps and by how much (scene units
// for x, y and z, degrees for the angles). The commands take their steps from one table, and so
// does the web page, which turns a value typed there into the key presses that reach it.
struct PinStep {
    void (*command)();
    const char* field;  // "x", "y", "z", "pitch", "yaw" or "roll"
    double change;
    float (Pin::*get)() const;
    void (Pin::*set)(float);
};

// The step of a pin command, or null for any other command.
const PinStep* pin_step_of(void (*command)());
