// What the real renderer draws for chosen states of the world, read back pixel by pixel.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "needs_display.h"
#include "render_window.h"
#include "world/commands.h"

namespace {

class RealRenderer : public NeedsDisplay {};

// The GL errors raised since the last look, by name; empty when there were none.
std::string gl_errors() {
    std::string errors;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        errors += std::string(errors.empty() ? "" : ", ") +
                  reinterpret_cast<const char*>(gluErrorString(error));
    }
    return errors;
}

// Every frame the tests look at is checked for GL errors.
Picture frame(int scene, int view) {
    const Picture picture = render_scene(scene, view);
    EXPECT_EQ(gl_errors(), "") << "GL errors in the frame of scene " << scene << ", view " << view;
    return picture;
}

Picture frame_again() {
    const Picture picture = render_current();
    EXPECT_EQ(gl_errors(), "") << "GL errors in the frame";
    return picture;
}

// In projection 1 one scene unit is 35 pixels and the eye's axis meets the window's centre.
const int centre_pixel = 350, unit = 35;

Rect units(double x0, double y0, double x1, double y1) {
    return {static_cast<int>(centre_pixel + x0 * unit), static_cast<int>(centre_pixel - y1 * unit),
            static_cast<int>(centre_pixel + x1 * unit), static_cast<int>(centre_pixel - y0 * unit)};
}

void expect_region(const Picture& picture, const Rect& rect, const Colour& colour,
                   const char* what) {
    EXPECT_EQ(picture.mismatch(rect, colour), "") << what;
}

TEST_F(RealRenderer, EmptyWorldIsPlainWhite) {
    for (int scene : {5, -1}) {
        const Picture picture = frame(scene, 0);
        ASSERT_EQ(picture.width(), 700);
        ASSERT_EQ(picture.height(), 700);
        expect_region(picture, {0, 0, 700, 700}, white, "the whole window");
    }
}

TEST_F(RealRenderer, SceneOneUnitBoxFillsTheLowerRightQuarterInPerspective) {
    const Picture picture = frame(1, 0);
    expect_region(picture, {350, 350, 700, 700}, red, "lower-right quarter");
    EXPECT_EQ(picture.count({340, 350, 348, 700}, red), 0) << "left of the quarter";
    EXPECT_EQ(picture.count({350, 340, 700, 348}, red), 0) << "above the quarter";
}

TEST_F(RealRenderer, SceneOneUnitBoxIsA35PixelSquareInOrthographic) {
    const Picture picture = frame(1, 1);
    expect_region(picture, {350, 350, 385, 385}, red, "the square");
    expect_region(picture, {387, 340, 400, 400}, white, "right of the square");
    expect_region(picture, {340, 387, 400, 400}, white, "below the square");
    expect_region(picture, {300, 300, 349, 400}, white, "left of the square");
    expect_region(picture, {300, 300, 400, 349}, white, "above the square");
}

TEST_F(RealRenderer, SceneOneUnitBoxIsNearerThanTheNearPlaneOfProjectionTwo) {
    const Picture picture = frame(1, 2);
    expect_region(picture, {350, 350, 700, 700}, white, "lower-right quarter");
    // The large box is still drawn, to the left.
    EXPECT_GT(picture.count({0, 0, 350, 700}, white), 0);
    EXPECT_LT(picture.count({0, 0, 350, 700}, white), 350 * 700);
}

TEST_F(RealRenderer, SceneZeroOrthographicShowsTheLargeBoxAndItsUnitBoxes) {
    const Picture picture = frame(0, 1);
    // The large box spans x 0 to 3 and y -3 to 0; its front is red. Each unit box shows the
    // eye the face that its face frame turns towards +Z.
    expect_region(picture, units(1, -3, 3, 0), red, "the large box's front");
    expect_region(picture, units(0, -3, 1, -1), red, "the large box's front, left column");
    expect_region(picture, units(0, -1, 1, 0), yellow, "unit box on face 2, its back");
    expect_region(picture, units(0, 0, 1, 1), orange, "unit box on face 1, its bottom");
    expect_region(picture, units(0, -4, 1, -3), green, "unit box on face 3, its top");
    expect_region(picture, units(-1, -1, 0, 0), blue, "unit box on face 5, its left");
    expect_region(picture, units(3, -1, 4, 0), magenta, "unit box on face 6, its right");
    expect_region(picture, units(1, 0, 3, 2), white, "above the large box");
    expect_region(picture, units(-1, -3, 0, -1), white, "left of the large box");
    expect_region(picture, units(3, -3, 5, -1), white, "right of the large box");
}

TEST_F(RealRenderer, SceneThreeLabelRunsRightFromTheCentreOnTheBaseline) {
    const Picture picture = frame(3, 0);
    EXPECT_GT(picture.count({350, 335, 370, 351}, black), 0) << "the first letters";
    EXPECT_GT(picture.count({410, 335, 460, 351}, black), 0) << "the last letters";
    EXPECT_GT(picture.count({350, 346, 460, 351}, black), 0) << "strokes on the baseline";
    EXPECT_EQ(picture.count({0, 0, 348, 700}, black), 0) << "left of the centre";
    EXPECT_EQ(picture.count({0, 353, 700, 700}, black), 0) << "below the baseline";
    EXPECT_EQ(picture.count({0, 0, 700, 320}, black), 0) << "well above the label";
}

}  // namespace

namespace {

using Vec = std::array<double, 3>;

// Turns p by `degrees` about the coordinate axis `axis` (0 X, 1 Y, 2 Z), counter-clockwise.
Vec turn(const Vec& p, double degrees, int axis) {
    const double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    Vec out = p;
    out[a] = c * p[a] - s * p[b];
    out[b] = s * p[a] + c * p[b];
    return out;
}

// Where compose_pins puts scene 1's unit box: its centre stands at (0.5, 0.8, -2.5) in the
// large box's frame, which that box's pin turns yaw 30, pitch 30, roll 90 and moves to
// (-10, 0, -15). That is (-11.2, 2.2, -14.1) in the eye frame.
Vec composed_unit_box_centre() {
    const Vec turned = turn(turn(turn({0.5, 0.8, -2.5}, 30, 2), 30, 1), 90, 0);
    return {turned[0] - 10, turned[1], turned[2] - 15};
}

TEST_F(RealRenderer, ComposedUnitBoxLeavesTheEyeForTheLargeBoxsTop) {
    const Picture before = frame(1, 0);
    compose_pins();
    const Picture after = frame_again();

    const Vec centre = composed_unit_box_centre();
    const double distance = -centre[2], scale = centre_pixel / distance;
    const double cx = centre_pixel + centre[0] * scale, cy = centre_pixel - centre[1] * scale;
    const double reach = 0.87 * centre_pixel / (distance - 0.87) + 3;
    // Away from the quarter the unit box filled before, every pixel that changed lies within
    // the unit box's reach of where its centre now projects.
    int changed_near = 0;
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            if (x >= 345 && y >= 345) continue;
            if (same_colour(before.at(x, y), after.at(x, y))) continue;
            ASSERT_LT(std::hypot(x - cx, y - cy), reach) << "pixel (" << x << ", " << y << ")";
            ++changed_near;
        }
    }
    EXPECT_GT(changed_near, 300);
    EXPECT_EQ(after.mismatch({500, 500, 700, 700}, white), "");
}

TEST_F(RealRenderer, ComposedUnitBoxIsBeyondTheOrthographicView) {
    const Picture before = frame(1, 1);
    compose_pins();
    const Picture after = frame_again();
    // Its centre lies at x -11.2, beyond the view's edge at -10; only the eye's square empties.
    EXPECT_LT(composed_unit_box_centre()[0] + 0.87, -10);
    EXPECT_EQ(after.mismatch({350, 350, 385, 385}, white), "");
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            if (x >= 345 && x < 390 && y >= 345 && y < 390) continue;
            ASSERT_TRUE(same_colour(before.at(x, y), after.at(x, y)))
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
