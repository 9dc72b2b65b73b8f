// The axes drawn over the picture for the web page, in the frames that the placement's own calls
// make (web/placement.h).
#include "web/overlay.h"

#include <algorithm>
#include <array>

#include "scene/gel.h"
#include "scene/gl.h"
#include "scene/pin.h"
#include "shell/window.h"
#include "web/placement.h"

const Colour axis_colours[3] = {
    {"teal", 0, 0.5f, 0.5f}, {"brown", 0.5f, 0.25f, 0}, {"purple", 0.4f, 0, 0.6f}};
const Colour halo_colour = {"white", 1, 1, 1};

namespace {

Overlay shown;

// Line widths and the letters' height, in pixels of the program's 700-pixel window.
constexpr float line_width = 3;
constexpr float halo_width = 7;
constexpr float letter_height = 18;
constexpr float shortest = 60;
// A stroke-font capital is about 100 units high and 104 wide, from its baseline and left edge.
constexpr float capital_height = 100;
constexpr float capital_width = 104;

using Point = std::array<float, 3>;

// Where `point` of the frame of `modelview` lies in the eye's frame.
Point in_eye(const Matrix& modelview, const Point& point) {
    Point out{};
    for (int row = 0; row < 3; ++row) {
        out[row] = modelview[row] * point[0] + modelview[4 + row] * point[1] +
                   modelview[8 + row] * point[2] + modelview[12 + row];
    }
    return out;
}

// How many units across make `pixels` of the window at a point of the eye's frame: the three
// projections are symmetric about the line of sight, so that x on the screen is x times
// projection[0] over the point's clip w. None for a point that is not in front of the eye.
float units_across(const Matrix& projection, const Point& at, float pixels) {
    const float w =
        projection[3] * at[0] + projection[7] * at[1] + projection[11] * at[2] + projection[15];
    return w > 0 ? pixels / (window_size / 2.0f) * w / projection[0] : 0;
}

void colour(const Colour& c) { glColor3f(c.red, c.green, c.blue); }

// The gel's largest size, or 0 for one that has none (a label).
float size_of(const Gel& gel) {
    return std::max({gel.get_width(), gel.get_height(), gel.get_depth()});
}

void replay(const Step& step) {
    const std::array<float, 4>& a = step.args;
    if (step.is_turn()) {
        glRotatef(a[0], a[1], a[2], a[3]);
    } else {
        glTranslatef(a[0], a[1], a[2]);
    }
}

}  // namespace

bool set_overlay(const Overlay& overlay) {
    const bool changed =
        overlay.pin != shown.pin || overlay.axes != shown.axes || overlay.step != shown.step;
    shown = overlay;
    return changed;
}

bool overlay_shown() { return shown.axes || shown.step >= 0; }

void draw_overlay() {
    const std::vector<Hung> path = path_to(shown.pin);
    const std::vector<Step> steps = walk_placement(path);
    const std::size_t last = shown.step >= 0 ? shown.step : steps.size() - 1;
    if (steps.empty() || last >= steps.size() || !overlay_shown()) return;
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glLoadIdentity();
    for (std::size_t i = 0; i <= last; ++i) replay(steps[i]);
    draw_axes(size_of(*path[steps[last].pin].pin->get_gel()));
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

// The widths follow the picture's size, as the lengths do.
float on_screen_width(float pixels) {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return pixels * static_cast<float>(viewport[3]) / window_size;
}

void draw_axes(float length) {
    Matrix modelview{};
    Matrix projection{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    length = std::max(length, units_across(projection, in_eye(modelview, {0, 0, 0}), shortest));
    // The halos first, so that none of them covers another axis's colour.
    for (const float width : {halo_width, line_width}) {
        const bool halo = width == halo_width;
        glLineWidth(on_screen_width(width));
        for (int axis = 0; axis < 3; ++axis) {
            colour(halo ? halo_colour : axis_colours[axis]);
            Point end{};
            end[axis] = length;
            glBegin(GL_LINES);
            glVertex3f(0, 0, 0);
            glVertex3f(end[0], end[1], end[2]);
            glEnd();
            // The letter beyond the end, facing the eye whatever the frame's turn.
            end[axis] = length * 1.15f;
            const Point at = in_eye(modelview, end);
            const float size = units_across(projection, at, letter_height) / capital_height;
            if (size == 0) continue;
            glPushMatrix();
            glLoadIdentity();
            glTranslatef(at[0], at[1], at[2]);
            glScalef(size, size, size);
            glTranslatef(-capital_width / 2, -capital_height / 2, 0);
            glutStrokeCharacter(GLUT_STROKE_ROMAN, "XYZ"[axis]);
            glPopMatrix();
        }
    }
    glLineWidth(1);
}
