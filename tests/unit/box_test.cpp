// The box gel: where its coloured faces and the gels on its faces land, and its face lists,
// against the recording stand-in.
#include "scene/box.h"

#include <GL/gl.h>

#include <memory>

#include "helpers.h"
#include "scene/pin.h"

namespace {

// Sizes that differ, so that a width used for a height shows.
const float W = 2, H = 3, D = 4;

// Where each face lies in the box's own frame (x 0 to W, y -H to 0, z -D to 0), and its colour.
struct Side {
    const char* name;
    Point colour;
    int axis;  // the face is the plane where this coordinate is `at`
    double at;
};

const Side sides[Box::faces] = {
    {"top", {0, 1, 0}, 1, 0},   {"front", {1, 0, 0}, 2, 0}, {"bottom", {1, 0.5, 0}, 1, -H},
    {"back", {1, 1, 0}, 2, -D}, {"left", {0, 0, 1}, 0, 0},  {"right", {1, 0, 1}, 0, W},
};

const Extent whole_box = {{0, -H, -D}, {W, 0, 0}};

// The vertices drawn between glBegin(GL_QUADS) and glEnd, counted over the recorded calls.
size_t vertices_in_quads() {
    size_t count = 0;
    bool in_quads = false;
    for (const auto& call : recorded_gl::calls()) {
        if (call.name == "glBegin") in_quads = call.args == std::vector<double>{GL_QUADS};
        if (call.name == "glEnd") in_quads = false;
        if (call.name == "glVertex3f" && in_quads) ++count;
    }
    return count;
}

TEST(BoxDrawing, EachFaceIsOneQuadOfItsColourCoveringItsSideOfTheBox) {
    recorded_gl::reset();
    glTranslatef(10, 20, 30);  // the quads go through the model-view matrix
    const auto before = recorded_gl::modelview();
    Box(W, H, D).draw_self();
    const Point offset = {10, 20, 30};
    const auto& vertices = recorded_gl::vertices();
    ASSERT_EQ(vertices.size(), 4u * Box::faces);
    EXPECT_EQ(vertices_in_quads(), vertices.size());

    bool seen[Box::faces] = {};
    for (size_t quad = 0; quad < Box::faces; ++quad) {
        SCOPED_TRACE("quad " + std::to_string(quad + 1));
        const Point colour = vertices[4 * quad].colour;
        int side = 0;
        while (side < Box::faces && sides[side].colour != colour) ++side;
        ASSERT_LT(side, Box::faces) << "a colour of no face";
        EXPECT_FALSE(seen[side]) << sides[side].name << " drawn twice";
        seen[side] = true;
        SCOPED_TRACE(sides[side].name);

        Extent in_box = extent_of(vertices, 4 * quad, 4);
        for (int axis = 0; axis < 3; ++axis) {
            in_box.low[axis] -= offset[axis];
            in_box.high[axis] -= offset[axis];
        }
        Extent expected = whole_box;
        expected.low[sides[side].axis] = expected.high[sides[side].axis] = sides[side].at;
        expect_extent(in_box, expected);
        for (int corner = 0; corner < 4; ++corner) {
            const auto& from = vertices[4 * quad + corner];
            const auto& to = vertices[4 * quad + (corner + 1) % 4];
            EXPECT_EQ(to.colour, colour);
            // Going round the rectangle, each edge runs along one axis: no crossed quad.
            int axes_changed = 0;
            for (int axis = 0; axis < 3; ++axis) axes_changed += from.eye[axis] != to.eye[axis];
            EXPECT_EQ(axes_changed, 1) << "edge from corner " << corner + 1;
        }
    }
    EXPECT_EQ(recorded_gl::modelview_depth(), 1);
    EXPECT_EQ(recorded_gl::modelview(), before);
}

// The frame in which the pins of a face are placed, in the box's own frame: its origin and
// where its local X, Y and Z axes point.
struct FaceFrame {
    Point origin;
    Point x, y, z;
};

const FaceFrame face_frames[Box::faces] = {
    {{0, 0, -D}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},  // 1 top, from the back-top-left corner
    {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},    // 2 front, from the front-top-left
    {{0, -H, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // 3 bottom, from the front-bottom-left
    {{0, -H, -D}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // 4 back, from the back-bottom-left
    {{0, 0, -D}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},    // 5 left, from the back-top-left
    {{W, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},     // 6 right, from the front-top-right
};

// Where an extent given in a face frame lies in the box's frame.
Extent in_box_frame(const FaceFrame& frame, const Extent& local) {
    Extent out{frame.origin, frame.origin};
    for (const Point* axis : {&frame.x, &frame.y, &frame.z}) {
        const int i = static_cast<int>(axis - &frame.x);
        for (int to = 0; to < 3; ++to) {
            const double a = (*axis)[to] * local.low[i], b = (*axis)[to] * local.high[i];
            out.low[to] += std::min(a, b);
            out.high[to] += std::max(a, b);
        }
    }
    return out;
}

struct HangCase {
    const char* name;
    Pin pin;       // carries a 1 x 0.5 x 0.25 box
    Extent local;  // where that box lies in the face frame
};

void PrintTo(const HangCase& c, std::ostream* out) { *out << c.name; }

class OnEveryFace : public testing::TestWithParam<HangCase> {};

TEST_P(OnEveryFace, AGelLandsInTheFaceFrameShiftedBackByItsWidth) {
    Box child(1, 0.5f, 0.25f);
    Pin pin = GetParam().pin;
    pin.set_gel(&child);
    Box box(W, H, D);
    for (int face = 1; face <= Box::faces; ++face) box.add_to_face(&pin, face);
    recorded_gl::reset();
    box.draw_self();
    const auto& vertices = recorded_gl::vertices();
    ASSERT_EQ(vertices.size(), 4u * Box::faces * 7);
    for (int face = 1; face <= Box::faces; ++face) {
        SCOPED_TRACE("face " + std::to_string(face));
        expect_extent(extent_of(vertices, 24 * face, 24),
                      in_box_frame(face_frames[face - 1], GetParam().local));
    }
    EXPECT_EQ(recorded_gl::modelview_depth(), 1);
    EXPECT_EQ(recorded_gl::modelview(), recorded_gl::identity());
}

// Unplaced, the child rests on the face, outside the box, over the face from the frame's
// origin corner inward. Placed, it is shifted back by its width first and then placed: turned
// 90 degrees about Z, (x 0 to 1, y -0.5 to 0) becomes (x 0 to 0.5, y 0 to 1), then moved.
INSTANTIATE_TEST_SUITE_P(
    Pins, OnEveryFace,
    testing::Values(HangCase{"resting", Pin(0, 0, 0, nullptr), {{-1, -0.5, -0.25}, {0, 0, 0}}},
                    HangCase{"placed",
                             Pin(0.5f, 0.25f, 0.125f, 0, 90, 0, nullptr),
                             {{-0.5, 0.25, -0.125}, {0, 1.25, 0.125}}}),
    testing::PrintToStringParamName());

TEST(BoxDrawing, NestedBoxDrawsItsOwnAttachmentsAndFlushes) {
    CountingGel leaf;
    Pin leaf_pin(0, 0, 0, &leaf);
    Box inner(1, 1, 1);
    inner.add_to_face(&leaf_pin, 4);
    Pin inner_pin(0, 0, 0, &inner);
    Box outer(3, 3, 3);
    outer.add_to_face(&inner_pin, 2);
    recorded_gl::reset();
    outer.draw_self();
    EXPECT_EQ(leaf.draws, 1);
    // Every box flushes at the end of its own drawing, one drawn on a face included.
    EXPECT_EQ(calls_named("glFlush").size(), 2u);
    EXPECT_EQ(recorded_gl::names().back(), "glFlush");
    EXPECT_EQ(calls_named("glVertex3f").size(), 48u);
    EXPECT_EQ(recorded_gl::modelview_depth(), 1);
}

TEST(BoxFaces, NumbersOutsideOneToSixAreIgnored) {
    CountingGel child;
    Pin pin(0, 0, 0, &child);
    Box box(1, 1, 1);
    for (int face : {0, -1, 7, 100, -2147483647 - 1}) box.add_to_face(&pin, face);
    for (int face = 1; face <= 6; ++face) EXPECT_EQ(box.get_face_count(face), 0) << face;
    box.draw_self();
    EXPECT_EQ(child.draws, 0);
}

TEST(BoxFaces, HoldsAHundredPinsAFaceAndIgnoresMore) {
    std::vector<std::unique_ptr<CountingGel>> gels;
    std::vector<std::unique_ptr<Pin>> face_pins;
    Box box(1, 1, 1);
    for (int i = 0; i < 101; ++i) {
        gels.push_back(std::make_unique<CountingGel>());
        face_pins.push_back(std::make_unique<Pin>(0, 0, 0, gels.back().get()));
        box.add_to_face(face_pins.back().get(), 3);
    }
    EXPECT_EQ(box.get_face_count(3), 100);
    recorded_gl::reset();
    box.draw_self();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(gels[i]->draws, 1) << i;
    EXPECT_EQ(gels[100]->draws, 0);
    for (int face : {1, 2, 4, 5, 6}) EXPECT_EQ(box.get_face_count(face), 0);
}

TEST(BoxFaces, SamePinTwiceOnOneFaceIsDrawnTwiceInOnePlace) {
    Box child(1, 1, 1);
    Pin pin(0, 0, 0, &child);
    Box box(3, 3, 3);
    box.add_to_face(&pin, 6);
    box.add_to_face(&pin, 6);
    recorded_gl::reset();
    box.draw_self();
    const auto& vertices = recorded_gl::vertices();
    ASSERT_EQ(vertices.size(), 72u);
    expect_extent(extent_of(vertices, 24, 24), extent_of(vertices, 48, 24));
}

}  // namespace
