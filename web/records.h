// The records that the web page reads from the program, written through web/record_writer.h:
// the one description of them, field by field; the page's records module reads them by these
// names, and web/state.cpp exports the functions that write them.
//
// The program, read once: { "keys": the key map in its order, each { "key": its character,
// "name", "words", and for a pin command "field" ("x" to "roll") and "change", its step },
// "faces": a box's faces 1 to 6, each { "name", "colour_name", "colour": [red, green, blue] from
// 0 to 1, "outward": the unit vector along which it looks out of the box, in the box's frame },
// "projections": the words for each projection, by its index }.
//
// A pin: { "x", "y", "z", "pitch", "yaw", "roll", "selected": whether it is the selected pin,
// "box": whether its gel is a box, then a box's "width", "height", "depth" and, in the world,
// "faces" (six lists of the pins on them, as the drawing walks them), or a label's "label", its
// text }; a top-level pin in the world also has its "slot".
//
// The world: { "scene", "projection", "slot": the selected slot or -1, "pins": the top-level
// pins in slot order, "selected_pin": the selected pin, left out while none is selected }.
//
// The placement of a pin's gel, as the drawing places it (web/path.h, web/placement.h): of the
// pin that the drawing comes to "drawn"-th, or of the selected pin for "drawn" -1: { "slot": the
// selected slot or -1, "drawn", "path": the pins on the way down to it from the top level, each
// with its "face", the face of the box above it that it hangs on (0 at the top level), and the
// first with its "slot"; "parts": the calls that place it, part by part, each { "part": "pin",
// "face frame" or "width shift", "pin": the place in the path of the pin that it is for,
// "calls": [{ "name", "args": [...], "matrix": the model-view matrix after the call, 16 numbers
// column-major, and in a pin's part "fields": the pin's fields that it applies }, ...] };
// "axes": for each pin command of the key map's steps, in the order of their table, { "field",
// "change", "eye": the unit vector along which it moves the gel or about which it turns it
// counter-clockwise, in the eye's frame, and for a pin that hangs on a face "box": the same in
// the frame of the box it hangs on } }; the lists are empty where there is no such pin.
//
// The goal of a task (goal.h): { "goal": its six numbers, "x" to "roll", "arrived": whether the
// goal's pin is there, and "pin": the goal's pin as the world holds it now (as a pin above, with
// its "slot", -1 on a face), left out where it is in the world no more }; or { "refused": the
// place of the goal's first key that is no pin key, -1 while no pin is selected }; {} while
// there is no goal.
//
// Pin keys applied to a pin's numbers (pin_keys.h): { "x", "y", "z", "pitch", "yaw", "roll": the
// numbers after the keys }, or { "refused": the place of the first key that is no pin key,
// counted from 0 }.
#pragma once

#include <string_view>

#include "web/pin_keys.h"

void write_program();
void write_world();
void write_placement(int drawn);
void write_pin_keys(PinNumbers numbers, std::string_view keys);
void write_goal();
// Sets the goal to where the pin keys `keys` take the selected pin, then writes the goal.
void write_set_goal(std::string_view keys);
