// Drawing a box: its six quads, then face by face the gels pinned to it, each in its face frame.
#include "scene/box.h"

#include "scene/gl.h"
#include "scene/pin.h"

namespace {

// In the order they are drawn, which a frame's call list fixes; it is not the faces' numbering
// (the bottom, face 3, is drawn before the front, face 2), so quads[face - 1] is not face `face`.
const Quad quads[Box::faces] = {
    {"top", "green", 1, 0, 1, 0, {{1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}}},        // y = 0
    {"bottom", "orange", 3, 1, 0.5, 0, {{1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}}},  // y = -H
    {"front", "red", 2, 1, 0, 0, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}},        // z = 0
    {"back", "yellow", 4, 1, 1, 0, {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}}},      // z = -D
    {"left", "blue", 5, 0, 0, 1, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},        // x = 0
    {"right", "magenta", 6, 1, 0, 1, {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},    // x = W
};

}  // namespace

Box::Box(float width, float height, float depth) : width(width), height(height), depth(depth) {}

void Box::add_to_face(Pin* pin, int face) {
    if (face < 1 || face > faces) return;
    int& count = face_count[face - 1];
    if (count == pins_per_face) return;
    face_pins[face - 1][count] = pin;
    ++count;
}

const Quad* Box::quad_of(int face) {
    for (const Quad& quad : quads) {
        if (quad.face == face) return &quad;
    }
    return nullptr;
}

int Box::get_face_count(int face) const {
    if (face < 1 || face > faces) return 0;
    return face_count[face - 1];
}

Pin* Box::get_face_pin(int face, int index) const {
    if (index < 0 || index >= get_face_count(face)) return nullptr;
    return face_pins[face - 1][index];
}

void Box::draw_self() {
    draw_quads();
    for (int face = 1; face <= faces; ++face) {
        glPushMatrix();
        apply_face_transform(face);
        for (int i = 0; i < face_count[face - 1]; ++i) {
            const Pin& pin = *face_pins[face - 1][i];
            Gel& gel = *pin.get_gel();
            glPushMatrix();
            shift_over_face(gel);
            place_at(pin);
            gel.draw_self();
            glPopMatrix();
        }
        glPopMatrix();
    }
    glFlush();
}

void Box::draw_quads() const {
    glBegin(GL_QUADS);
    for (const Quad& quad : quads) {
        glColor3f(quad.red, quad.green, quad.blue);
        for (const auto& corner : quad.corners) {
            glVertex3f(corner[0] * width, -corner[1] * height, -corner[2] * depth);
        }
    }
    glEnd();
}

void Box::apply_face_transform(int face) const {
    switch (face) {
        case 1:  // top
            glTranslatef(0, 0, -depth);
            glRotatef(90, 1, 0, 0);
            glRotatef(180, 0, 0, 1);
            break;
        case 2:  // front
            glRotatef(180, 0, 1, 0);
            break;
        case 3:  // bottom
            glTranslatef(0, -height, 0);
            glRotatef(90, 1, 0, 0);
            glRotatef(180, 0, 1, 0);
            break;
        case 4:  // back
            glTranslatef(0, -height, -depth);
            glRotatef(180, 0, 0, 1);
            break;
        case 5:  // left
            glTranslatef(0, 0, -depth);
            glRotatef(90, 0, 1, 0);
            break;
        case 6:  // right
            glTranslatef(width, 0, 0);
            glRotatef(-90, 0, 1, 0);
            break;
    }
}

void Box::shift_over_face(const Gel& gel) { glTranslatef(-gel.get_width(), 0, 0); }
