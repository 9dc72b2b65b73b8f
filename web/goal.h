// A task's goal on the web page: six numbers for the pin that was selected when it was set,
// where pin keys take that pin's numbers, and its gel drawn there a second time, over the
// scene, as edges in a colour that no face uses, until the pin arrives.
#pragma once

#include <cstddef>
#include <string_view>

#include "web/overlay.h"
#include "web/pin_keys.h"

class Pin;

// The goal's edges; none of the faces', the label's, the clear colour's or the axes' colours.
extern const Colour goal_colour;

// Sets the goal to where the pin keys `keys` take the selected pin's numbers, as its commands
// would step it, without changing the world, and gives back keys.size(). Or, leaving the goal
// as it was, the place of the first key that is no pin key, or npos while no pin is selected.
std::size_t set_goal(std::string_view keys);
bool goal_set();
const PinNumbers& goal_numbers();
// The goal's pin as the world holds it now, or null where it is in the world no more. After a
// scene is built anew it is the selected pin that stands where the goal's stood when it was
// set (the same scene, slot and hanging), once the keys have selected it.
const Pin* goal_pin();
// Whether the goal's pin's six numbers are all within 0.001 of the goal's.
bool goal_reached();
// Over what is drawn: the goal's pin's gel at the goal, through the placement that draws the
// pin, with each face and stroke as edges in the goal's colour; nothing once the pin is there,
// nor while it is not in the world.
void draw_goal();
