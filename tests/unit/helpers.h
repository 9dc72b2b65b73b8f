// Small helpers shared by the in-process tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "recorded_gl.h"
#include "scene/gel.h"

using Point = std::array<double, 3>;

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
