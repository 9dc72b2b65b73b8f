// Box: a solid block with six coloured faces, each of which can carry pins.
#pragma once

#include "scene/gel.h"

// One of a box's six quads, as the box draws it: what the face and its colour are called, the
// face it is (1 to 6), the colour as red, green and blue from 0 to 1, and the corners in order,
// each as multiples of (width, -height, -depth): {1, 0, 1} is (width, 0, -depth).
struct Quad {
    const char* name;
    const char* colour_name;
    int face;
    float red, green, blue;
    float corners[4][3];
};

class Box : public Gel {
public:
    static constexpr int faces = 6;
    static constexpr int pins_per_face = 100;

    // In its own frame the box fills x 0 to width, y -height to 0 and z -depth to 0.
    Box(float width, float height, float depth);

    void draw_self() override;
    float get_height() const override { return height; }
    float get_width() const override { return width; }
    float get_depth() const override { return depth; }
    // Faces: 1 top, 2 front, 3 bottom, 4 back, 5 left, 6 right. A full face ignores more pins.
    void add_to_face(Pin* pin, int face) override;

    // The frame in which the pins of face 1 to 6 are placed: the face lies in its local plane
    // z = 0, and its local -Z points out of the box.
    void apply_face_transform(int face) const;
    // In a face's frame, before a pin's placement: the gel shifted back over the face by its
    // width, so that it rests on the face rather than beyond it.
    static void shift_over_face(const Gel& gel);

    // The quad of face 1 to 6; null for any other number.
    static const Quad* quad_of(int face);

    // How many pins face 1 to 6 carries; 0 for any other number.
    int get_face_count(int face) const;
    // The pin at `index` on face 1 to 6, in the order they were added; null outside the range.
    Pin* get_face_pin(int face, int index) const;

private:
    void draw_quads() const;

    // The box's own sizes; the base's fields of the same names are not used.
    float width;
    float height;
    float depth;
    Pin* face_pins[faces][pins_per_face] = {};  // not owned
    int face_count[faces] = {};
};
