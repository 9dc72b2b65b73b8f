// What the web page draws over the picture: a frame's axes from its origin, in colours that no
// face uses, long enough to see, over the scene, in the frame of a pin's gel or of one call of
// its placement.
#include "web/overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "helpers.h"
#include "scene/box.h"
#include "scene/gl.h"
#include "shell/keyboard.h"
#include "web/placement.h"

namespace {

struct Line {
    Point from, to;
    std::array<double, 3> colour;
};

// The lines that the overlay drew in its axes' colours, in eye space, after glBegin(GL_LINES).
std::vector<Line> coloured_lines() {
    std::vector<Line> lines;
    const auto& vertices = recorded_gl::vertices();
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
        const auto& colour = vertices[i + 1].colour;
        if (colour == std::array<double, 3>{1, 1, 1}) continue;  // the halo
        lines.push_back({vertices[i].eye, vertices[i + 1].eye, colour});
    }
    return lines;
}

// Draws the overlay for the pin that `keys` leave selected in `scene`, as the frame does.
std::vector<Line> overlay_of(int scene, const char* keys, const Overlay& overlay) {
    build_scene(scene);
    for (const char* key = keys; *key != '\0'; ++key) keyboard(*key, 0, 0);
    set_overlay(overlay);
    recorded_gl::reset();
    glMatrixMode(GL_PROJECTION);
    gluPerspective(90, 1, 0.1, 100);  // projection 0
    glMatrixMode(GL_MODELVIEW);
    draw_overlay();
    return coloured_lines();
}

void expect_frame(const std::vector<Line>& lines, const Matrix& frame, double shortest) {
    ASSERT_EQ(lines.size(), 3u);
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("XYZ"[axis]);
        expect_near(lines[axis].from, {frame[12], frame[13], frame[14]});
        const Point along = {lines[axis].to[0] - frame[12], lines[axis].to[1] - frame[13],
                             lines[axis].to[2] - frame[14]};
        const double length = std::hypot(along[0], along[1], along[2]);
        EXPECT_GE(length, shortest);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(along[i] / length, frame[axis * 4 + i], 1e-5);
    }
}

TEST(Overlay, TheAxesColoursAreNoFacesNorTheLabelsNorTheBackgrounds) {
    std::vector<std::array<float, 3>> taken = {{0, 0, 0}, {1, 1, 1}};
    for (int face = 1; face <= Box::faces; ++face) {
        const Quad& quad = *Box::quad_of(face);
        taken.push_back({quad.red, quad.green, quad.blue});
    }
    for (const Colour& colour : axis_colours) {
        for (const auto& used : taken) {
            EXPECT_NE((std::array<float, 3>{colour.red, colour.green, colour.blue}), used)
                << colour.name;
        }
    }
    EXPECT_NE(std::string(axis_colours[0].name), axis_colours[1].name);
    EXPECT_NE(std::string(axis_colours[1].name), axis_colours[2].name);
}

// Over the scene: the depth test is off for the axes alone, and the matrix is left as it was.
TEST(Overlay, TheGelsAxesOverTheSceneFromItsOriginAtLeastItsSize) {
    const std::vector<Line> lines = overlay_of(0, "n", {-1, true, -1});
    const std::vector<std::string> names = recorded_gl::names();
    const auto first_drawn = std::find(names.begin(), names.end(), "glBegin");
    ASSERT_NE(first_drawn, names.end());
    EXPECT_NE(std::find(names.begin(), first_drawn, "glDisable"), first_drawn);
    EXPECT_EQ(std::find(first_drawn, names.end(), "glEnable"), names.end() - 1);
    EXPECT_EQ(recorded_gl::modelview_depth(), 1);
    const std::vector<Step> steps = walk_placement(path_to(-1));
    expect_frame(lines, steps.back().matrix, 2);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(lines[axis].colour[1], double(axis_colours[axis].green));
    }
    int letters = 0;
    for (const auto& call : recorded_gl::calls()) {
        if (call.name != "glutStrokeCharacter") continue;
        EXPECT_EQ(call.args[1], "XYZ"[letters++ % 3]);
    }
    EXPECT_EQ(letters, 6);  // each with its halo
}

// A label has no size of its own: its axes are 60 of the window's 700 pixels long, which at
// 15 units away in projection 0 (350 pixels for a unit at 1 unit away) is 60 / 350 * 15 units.
TEST(Overlay, ALabelsAxesAre60PixelsLong) {
    const std::vector<Line> lines = overlay_of(3, "n", {-1, true, -1});
    const std::vector<Step> steps = walk_placement(path_to(-1));
    expect_frame(lines, steps.back().matrix, 60.0 / 350 * 15 - 1e-4);
}

// Stepping: the frame that each call leaves, at its origin, for a pin hung on a face.
TEST(Overlay, EachStepsFrameWhereItsCallLeavesIt) {
    build_scene(0);
    keyboard('n', 0, 0);
    keyboard('c', 0, 0);
    const std::vector<Step> steps = walk_placement(path_to(-1));
    ASSERT_EQ(steps.size(), 12u);
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE(step);
        expect_frame(overlay_of(0, "nc", {-1, false, step}), steps[step].matrix, 1);
    }
    EXPECT_TRUE(overlay_of(0, "nc", {-1, false, 12}).empty());
    // Any pin, selected or not: scene 4's label, the second pin that the drawing comes to.
    build_scene(4);
    const std::vector<Step> label = walk_placement(path_to(1));
    ASSERT_EQ(label.size(), 12u);
    expect_frame(overlay_of(4, "", {1, false, 9}), label[9].matrix, 0);
    set_overlay({});
    build_scene(0);
}

}  // namespace
