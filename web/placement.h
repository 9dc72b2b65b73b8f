// A placement as the GL is asked for it, for the web page: each translation and turn that the
// drawing's own functions make along the way down to a pin (web/path.h), with the model-view
// matrix after it as the GL gives it back, and what the pin keys do to the gel placed there.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "web/path.h"
#include "world/commands.h"

// Column-major, as glGetFloatv gives it.
using Matrix = std::array<float, 16>;
using Vector = std::array<double, 3>;

struct Step {
    Part part;
    std::size_t pin;   // the place in the path of the pin that the part is for
    const char* name;  // "glTranslatef" or "glRotatef"
    // The call's arguments: x, y and z for a translation, the angle and the axis for a turn.
    std::array<float, 4> args;
    int arg_count;
    Matrix matrix;  // the model-view matrix once the call is made, from the eye
    // In a pin's part, the fields of the pin that the call applies (placement_fields), else null.
    const char* const* fields;

    bool is_turn() const { return arg_count == 4; }
};

// Places a gel along `path` as the drawing does, from the eye's frame, between a push and a pop
// (so that the matrix is left as it was), and gives back the calls made. Empty for an empty path.
std::vector<Step> walk_placement(const std::vector<Hung>& path);

// Heard after each translation and turn that the GL makes (the web build's GL, a test's
// stand-in); noted while a placement is walked.
void note_call(const char* name, std::initializer_list<float> args);

// What a pin step (a row of pin_steps) does to the gel at the end of a placement: the unit vector
// along which it moves the gel, or about which it turns the gel counter-clockwise, in the eye's
// frame, and for a pin that hangs on a face, in the frame of the box that it hangs on.
struct StepAxis {
    Vector eye;
    Vector in_box;
    bool hung;
};

// For each row of pin_steps, in its order; from the calls of the last pin's part of `steps`,
// which must not be empty.
using StepAxes = std::array<StepAxis, std::tuple_size_v<decltype(pin_steps)>>;
StepAxes step_axes(const std::vector<Step>& steps);
