// Walking a placement with its calls noted, and the pin keys' axes read off them.
#include "web/placement.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene/gl.h"
#include "scene/pin.h"

namespace {

// While a placement is walked: where its calls go, and the part that they are for.
std::vector<Step>* noting = nullptr;
Part part_now = Part::pin;
std::size_t pin_now = 0;
// The calls made so far in the part, by which a pin's calls are told apart.
std::size_t calls_in_part = 0;

void mark(Part part, std::size_t pin) {
    part_now = part;
    pin_now = pin;
    calls_in_part = 0;
}

// The matrix's turn (its upper-left 3 x 3) applied to `v`, or, `back`, its inverse (the
// transpose, since the placement only turns and moves).
Vector turned(const Matrix& m, const Vector& v, bool back = false) {
    Vector out{};
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 3; ++k) out[row] += (back ? m[row * 4 + k] : m[k * 4 + row]) * v[k];
    }
    return out;
}

Vector unit(const Vector& v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

}  // namespace

void note_call(const char* name, std::initializer_list<float> args) {
    if (noting == nullptr) return;
    const std::size_t call = calls_in_part++;
    const bool of_pin = part_now == Part::pin && call < std::size(placement_fields);
    Step step{part_now,
              pin_now,
              name,
              {},
              static_cast<int>(args.size()),
              {},
              of_pin ? placement_fields[call] : nullptr};
    std::copy(args.begin(), args.end(), step.args.begin());
    glGetFloatv(GL_MODELVIEW_MATRIX, step.matrix.data());
    noting->push_back(step);
}

std::vector<Step> walk_placement(const std::vector<Hung>& path) {
    std::vector<Step> steps;
    noting = &steps;
    glPushMatrix();
    glLoadIdentity();
    place_along(path, mark);
    glPopMatrix();
    noting = nullptr;
    return steps;
}

StepAxes step_axes(const std::vector<Step>& steps) {
    const std::size_t last = steps.back().pin;
    // The frame of the box that the pin hangs on: where the calls of the pin above it end.
    const Matrix* box = nullptr;
    for (const Step& step : steps) {
        if (step.pin + 1 == last && step.part == Part::pin) box = &step.matrix;
    }
    StepAxes axes{};
    for (std::size_t r = 0; r < pin_steps.size(); ++r) {
        const PinStep& row = pin_steps[r];
        Vector eye{};
        for (const Step& step : steps) {
            if (step.pin != last || step.fields == nullptr) continue;
            for (int i = 0; i < 3; ++i) {
                if (step.fields[i] == nullptr || std::strcmp(step.fields[i], row.field) != 0)
                    continue;
                // A translation moves the gel along its frame's axis; a turn turns it about
                // the axis that its call names, as the frame then stands.
                Vector local{};
                if (step.is_turn()) {
                    local = unit({step.args[1], step.args[2], step.args[3]});
                } else {
                    local[i] = 1;
                }
                eye = turned(step.matrix, local);
            }
        }
        const double sign = row.change < 0 ? -1 : 1;
        eye = {sign * eye[0], sign * eye[1], sign * eye[2]};
        axes[r] = {eye, box != nullptr ? turned(*box, eye, true) : Vector{}, box != nullptr};
    }
    return axes;
}
