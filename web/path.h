// Where a pin's gel is drawn, for the web page: the way down to the pin from the top level, and
// the calls that place a gel at the end of that way, made by the drawing's own functions, so
// that what the page shows and draws over is that very frame.
#pragma once

#include <cstddef>
#include <vector>

class Pin;

// A pin on the way down, with the face of the box above it that it hangs on (0 at the top).
struct Hung {
    const Pin* pin;
    int face;
};

// The pins in the order that the drawing comes to them: the top-level pins in slot order, each
// followed by the pins on its box's faces, face by face, depth first, as the world's record
// lists them. A pin on several faces comes once for each.
//
// The way down to the pin that the drawing comes to `drawn`-th, from 0; with `drawn` -1, to the
// selected pin, the first time that the drawing comes to it. Empty where there is no such pin,
// while no pin is selected, and where the selected pin is not drawn.
std::vector<Hung> path_to(int drawn);
// The way down to `pin`, the first time that the drawing comes to it; empty where it is not drawn.
std::vector<Hung> path_to_pin(const Pin& pin);

// The parts of a placement along a path, in the order in which they are applied.
enum class Part { pin, face_frame, width_shift };

// Applies to the current matrix what the drawing applies before it draws the gel of the path's
// last pin: the top-level pin's placement, then for each pin below, the face frame of the box
// above it, the width shift and the pin's placement. `mark`, unless null, hears of each part
// before it is applied, with the place in the path of the pin that it is for.
void place_along(const std::vector<Hung>& path, void (*mark)(Part part, std::size_t pin) = nullptr);
