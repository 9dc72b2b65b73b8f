// Small helpers shared by the in-process tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "recorded_gl.h"
#include "scene/box.h"
#include "scene/gel.h"
#include "scene/pin.h"
#include "shell/frame.h"
#include "world/scenes.h"
#include "world/world.h"

// Builds preset scene `scene` as the scene key does: mode first, then setup.
inline void build_scene(int scene) {
    mode = scene;
    setup();
}

// The recorded calls as names and arguments, so that whole call orders compare at once.
using Calls = std::vector<std::pair<std::string, std::vector<double>>>;

inline Calls actual_calls() {
    Calls out;
    for (const auto& call : recorded_gl::calls()) out.emplace_back(call.name, call.args);
    return out;
}

using Point = std::array<double, 3>;

namespace recorded_gl {
inline bool operator==(const Vertex& a, const Vertex& b) {
    return a.eye == b.eye && a.colour == b.colour;
}
}  // namespace recorded_gl

// Draws one frame of the world as it stands and returns its vertices, in eye space.
inline std::vector<recorded_gl::Vertex> frame_vertices() {
    recorded_gl::reset();
    display();
    return recorded_gl::vertices();
}

// The axis-aligned extent of a run of recorded vertices, in eye space.
struct Extent {
    Point low, high;
};

inline Extent extent_of(const std::vector<recorded_gl::Vertex>& vertices, size_t first,
                        size_t count) {
    Extent e{vertices.at(first).eye, vertices.at(first).eye};
    for (size_t i = first; i < first + count; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            e.low[axis] = std::min(e.low[axis], vertices.at(i).eye[axis]);
            e.high[axis] = std::max(e.high[axis], vertices.at(i).eye[axis]);
        }
    }
    return e;
}

inline void expect_near(const Point& actual, const Point& expected, double tolerance = 1e-5) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << "axis " << axis;
    }
}

inline void expect_extent(const Extent& actual, const Extent& expected) {
    SCOPED_TRACE("low corner");
    expect_near(actual.low, expected.low);
    SCOPED_TRACE("high corner");
    expect_near(actual.high, expected.high);
}

// Where the point p of the frame a call was made in lands in eye space.
inline Point eye_of(const recorded_gl::Call& call, const Point& p) {
    return recorded_gl::transform(call.modelview, p);
}

// The recorded calls from index `first` on, with the given name.
inline std::vector<recorded_gl::Call> calls_named(const std::string& name, size_t first = 0) {
    std::vector<recorded_gl::Call> out;
    const auto& calls = recorded_gl::calls();
    for (size_t i = first; i < calls.size(); ++i) {
        if (calls[i].name == name) out.push_back(calls[i]);
    }
    return out;
}

// A gel that counts how often it is drawn and draws nothing.
class CountingGel : public Gel {
public:
    explicit CountingGel(float width = 0) : width(width) {}
    void draw_self() override { ++draws; }
    float get_width() const override { return width; }
    int draws = 0;

private:
    float width;
};

// A world two levels deep, in place of a scene: a pin with roll 90 on face 6 (right) of a
// 2 x 2 x 2 box that hangs on face 3 (bottom) of a 3 x 3 x 3 box, whose pin, yawed 90, is the one
// top-level pin; the deepest pin is selected. Scene 0 is built again once it goes, so that
// nothing is left pointing at its pins.
struct NestedBoxes {
    Box top{3, 3, 3}, middle{2, 2, 2}, bottom{1, 1, 1};
    Pin bottom_pin{0.5f, 0, 0, 0, 0, 90, &bottom};
    Pin middle_pin{0, 1, 0, &middle};
    Pin top_pin{0, 0, -10, 0, 90, 0, &top};

    NestedBoxes() {
        build_scene(5);
        middle.add_to_face(&bottom_pin, 6);
        top.add_to_face(&middle_pin, 3);
        pins[0] = &top_pin;
        number_of_pins = 1;
        selected = &bottom_pin;
        number_of_selected = 1;
    }
    ~NestedBoxes() { build_scene(0); }
    NestedBoxes(const NestedBoxes&) = delete;
    NestedBoxes& operator=(const NestedBoxes&) = delete;
};
