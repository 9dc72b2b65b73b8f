// The web page's placement as the GL is asked for it: each call with the matrix after it, the
// fields that a pin's calls apply, and the axes of the pin keys, against vectors worked out by
// hand from the placement rules.
#include "web/placement.h"

#include <cmath>
#include <string>
#include <vector>

#include "helpers.h"
#include "scene/gl.h"
#include "shell/keyboard.h"
#include "world/commands.h"

namespace {

using Expected = std::array<double, 3>;

// Each key's vector for the positive step of each field; a negative step's is the opposite.
struct FieldAxes {
    Expected x, y, z, roll, pitch, yaw;
};

const Expected& of_field(const FieldAxes& axes, const std::string& field) {
    if (field == "x") return axes.x;
    if (field == "y") return axes.y;
    if (field == "z") return axes.z;
    if (field == "roll") return axes.roll;
    if (field == "pitch") return axes.pitch;
    return axes.yaw;
}

void expect_axes(const StepAxes& axes, const FieldAxes& eye, const FieldAxes* box) {
    ASSERT_EQ(axes.size(), pin_steps.size());
    for (size_t row = 0; row < axes.size(); ++row) {
        const double sign = pin_steps[row].change < 0 ? -1 : 1;
        const Expected& in_eye = of_field(eye, pin_steps[row].field);
        SCOPED_TRACE(std::string(pin_steps[row].field) + (sign < 0 ? " back" : ""));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(axes[row].eye[i], sign * in_eye[i], 1e-6);
        EXPECT_EQ(axes[row].hung, box != nullptr);
        if (box == nullptr) continue;
        const Expected& in_box = of_field(*box, pin_steps[row].field);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(axes[row].in_box[i], sign * in_box[i], 1e-6);
    }
}

void press(const char* keys) {
    for (const char* key = keys; *key != '\0'; ++key) keyboard(*key, 0, 0);
}

const double half_root_3 = std::sqrt(3.0) / 2;

// Scene 0's turned box at the top level: pitch 30, yaw 30 and roll 90. The moves go along the
// eye's axes, and the roll turns about the eye's X. The pitch turns about Y as the roll of 90
// about X leaves it: along +Z, the line of sight. The yaw turns about Z as the pitch and the
// roll leave it: the pitch of 30 about Y takes Z to (sin 30, 0, cos 30), then the roll of 90
// about X takes (x, y, z) to (x, -z, y).
TEST(StepAxes, ATopLevelPinWithRoll90) {
    build_scene(0);
    press("n");
    const FieldAxes eye{{1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                        {1, 0, 0}, {0, 0, 1}, {0.5, -half_root_3, 0}};
    expect_axes(step_axes(walk_placement(path_to(-1))), eye, nullptr);
}

// The same pin hung by "c" on face 1 of the unturned 3 x 3 x 3 box: in face 1's frame its axes
// are those above, and face 1's X, Y and Z are the box's -X, -Z and -Y, so that (a, b, c) in the
// face's frame is (-a, -c, -b) in the box's, which is the eye's here.
TEST(StepAxes, APinOnFace1) {
    build_scene(0);
    press("nc");
    const FieldAxes box{{-1, 0, 0}, {0, 0, -1}, {0, -1, 0},
                        {-1, 0, 0}, {0, -1, 0}, {-0.5, 0, half_root_3}};
    expect_axes(step_axes(walk_placement(path_to(-1))), box, &box);
}

// Two levels deep (NestedBoxes): a pin with roll 90 on face 6 (right) of a box that hangs on
// face 3 (bottom) of a box yawed 90. In its own face's frame the roll leaves X, Y and Z at X, Z
// and -Y for the roll, pitch and yaw. Face 6's X, Y and Z are the middle box's Z, Y and -X:
// (a, b, c) is (-c, b, a) there. The middle box stands unturned in face 3's frame, whose X, Y and
// Z are the top box's -X, Z and Y: (a, b, c) is (-a, c, b) there. The yaw of 90 of the top box
// takes (a, b, c) to (-b, a, c) in the eye's frame.
TEST(StepAxes, TwoLevelsDeep) {
    const NestedBoxes world;
    const FieldAxes box{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}};
    const FieldAxes eye{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    expect_axes(step_axes(walk_placement(path_to(-1))), eye, &box);
}

// GL's own matrices for the two calls, column-major.
recorded_gl::Matrix times(const recorded_gl::Matrix& a, const recorded_gl::Matrix& b) {
    recorded_gl::Matrix m{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) m[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
        }
    }
    return m;
}

recorded_gl::Matrix matrix_of(const Step& step) {
    const std::array<float, 4>& a = step.args;
    if (!step.is_turn()) {
        return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, a[0], a[1], a[2], 1};
    }
    const double length = std::hypot(a[1], a[2], a[3]);
    const double x = a[1] / length, y = a[2] / length, z = a[3] / length;
    const double radians = a[0] * std::acos(-1.0) / 180;
    const double c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    return {x * x * t + c,
            y * x * t + z * s,
            x * z * t - y * s,
            0,
            x * y * t - z * s,
            y * y * t + c,
            y * z * t + x * s,
            0,
            x * z * t + y * s,
            y * z * t - x * s,
            z * z * t + c,
            0,
            0,
            0,
            0,
            1};
}

// Each call's matrix is the product of the calls up to it, from the eye's frame whatever matrix
// is current, which the walk leaves as it was.
TEST(WalkPlacement, EachCallsMatrixIsTheProductOfTheCallsUpToIt) {
    build_scene(0);
    press("nrtttt6c8");
    recorded_gl::reset();
    glTranslatef(5, 6, 7);
    const recorded_gl::Matrix before = recorded_gl::modelview();
    const std::vector<Step> steps = walk_placement(path_to(-1));
    EXPECT_EQ(recorded_gl::modelview(), before);
    EXPECT_EQ(recorded_gl::modelview_depth(), 1);
    ASSERT_EQ(steps.size(), 4u + 3 + 1 + 4);
    recorded_gl::Matrix product = recorded_gl::identity();
    for (size_t i = 0; i < steps.size(); ++i) {
        product = times(product, matrix_of(steps[i]));
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(steps[i].matrix[k], product[k], 1e-5) << i;
    }
    EXPECT_TRUE(walk_placement({}).empty());
}

// The calls of a pin's part apply, in order, the position, then the roll, the pitch and the
// yaw, each about its own axis; the other parts apply no field.
TEST(WalkPlacement, APinsCallsNameTheFieldsTheyApply) {
    build_scene(1);
    press("nrtttt6c");
    const std::vector<Step> steps = walk_placement(path_to(-1));
    ASSERT_EQ(steps.size(), 12u);
    std::vector<std::string> fields;
    for (const Step& step : steps) {
        std::string named = step.name;
        for (int i = 0; step.fields != nullptr && i < 3 && step.fields[i] != nullptr; ++i) {
            named += std::string(" ") + step.fields[i];
        }
        for (int i = 0; i < step.arg_count; ++i) {
            named += " " + std::to_string(static_cast<int>(step.args[i] * 10));
        }
        fields.push_back(named);
    }
    const std::vector<std::string> expected = {
        // Scene 1's turned big box at (-10, 0, -15), then its top face's frame and the shift.
        "glTranslatef x y z -100 0 -150", "glRotatef roll 900 10 0 0", "glRotatef pitch 300 0 10 0",
        "glRotatef yaw 300 0 0 10", "glTranslatef 0 0 -30", "glRotatef 900 10 0 0",
        "glRotatef 1800 0 0 10", "glTranslatef -10 0 0",
        // The unit box, moved right by 0.5, rolled 2.5 and pitched 10, then hung.
        "glTranslatef x y z 5 0 -3", "glRotatef roll 25 10 0 0", "glRotatef pitch 100 0 10 0",
        "glRotatef yaw 0 0 0 10"};
    EXPECT_EQ(fields, expected);
    build_scene(0);
}

}  // namespace
