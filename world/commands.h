// The commands that act on the top-level pins: selection, stepping the selected pin, passing
// the gels along and hanging one pin on another's box. A command that cannot apply does nothing.
#pragma once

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
