// The commands that act on the top-level pins: selection, stepping the selected pin, passing
// the gels along and hanging one pin on another's box. A command that cannot apply does nothing.
#pragma once

void select_next();
void select_prev();

void forward_pin();  // z + 0.5
void back_pin();     // z - 0.5
void up_pin();       // y + 0.5
void down_pin();     // y - 0.5
void right_pin();    // x + 0.5
void left_pin();     // x - 0.5
void roll_pin();     // roll + 2.5 degrees
void roll_pin_back();
void yaw_pin();  // yaw + 2.5 degrees
void yaw_pin_back();
void pitch_pin();  // pitch + 2.5 degrees
void pitch_pin_back();

// Rotates the gels one place towards slot 0; the pins keep their places.
void swap_pins();
// Hangs the pin of slot 1 on face 1 of slot 0's gel and takes it out of the top level.
void compose_pins();
