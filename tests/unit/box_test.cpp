// The box gel: its quads, its face frames and its face lists, against the recording stand-in.
#include "scene/box.h"

#include <GL/gl.h>

#include <memory>

#include "helpers.h"
#include "scene/pin.h"

namespace {

using Args = std::vector<double>;
using Expected = std::vector<std::pair<std::string, Args>>;

const float W = 2, H = 3, D = 4;

// The six quads of a 2 x 3 x 4 box: colour, then corners in the order they are given.
const Expected box_quads = {
    {"glBegin", {GL_QUADS}},     {"glColor3f", {0, 1, 0}},
    {"glVertex3f", {W, 0, -D}},  {"glVertex3f", {0, 0, -D}},
    {"glVertex3f", {0, 0, 0}},   {"glVertex3f", {W, 0, 0}},
    {"glColor3f", {1, 0.5, 0}},  {"glVertex3f", {W, -H, 0}},
    {"glVertex3f", {0, -H, 0}},  {"glVertex3f", {0, -H, -D}},
    {"glVertex3f", {W, -H, -D}}, {"glColor3f", {1, 0, 0}},
    {"glVertex3f", {W, 0, 0}},   {"glVertex3f", {0, 0, 0}},
    {"glVertex3f", {0, -H, 0}},  {"glVertex3f", {W, -H, 0}},
    {"glColor3f", {1, 1, 0}},    {"glVertex3f", {W, -H, -D}},
    {"glVertex3f", {0, -H, -D}}, {"glVertex3f", {0, 0, -D}},
    {"glVertex3f", {W, 0, -D}},  {"glColor3f", {0, 0, 1}},
    {"glVertex3f", {0, 0, 0}},   {"glVertex3f", {0, 0, -D}},
    {"glVertex3f", {0, -H, -D}}, {"glVertex3f", {0, -H, 0}},
    {"glColor3f", {1, 0, 1}},    {"glVertex3f", {W, 0, -D}},
    {"glVertex3f", {W, 0, 0}},   {"glVertex3f", {W, -H, 0}},
    {"glVertex3f", {W, -H, -D}}, {"glEnd", {}},
};

// The face transforms of faces 1 to 6 of that box.
const Expected face_transforms[6] = {
    {{"glTranslatef", {0, 0, -D}}, {"glRotatef", {90, 1, 0, 0}}, {"glRotatef", {180, 0, 0, 1}}},
    {{"glRotatef", {180, 0, 1, 0}}},
    {{"glTranslatef", {0, -H, 0}}, {"glRotatef", {90, 1, 0, 0}}, {"glRotatef", {180, 0, 1, 0}}},
    {{"glTranslatef", {0, -H, -D}}, {"glRotatef", {180, 0, 0, 1}}},
    {{"glTranslatef", {0, 0, -D}}, {"glRotatef", {90, 0, 1, 0}}},
    {{"glTranslatef", {W, 0, 0}}, {"glRotatef", {-90, 0, 1, 0}}},
};

Expected actual_calls() {
    Expected out;
    for (const auto& call : recorded_gl::calls()) out.emplace_back(call.name, call.args);
    return out;
}

void append(Expected& to, const Expected& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST(BoxDrawing, EmptyBoxDrawsItsQuadsAndStillVisitsEveryFace) {
    recorded_gl::reset();
    Box(W, H, D).draw_self();
    Expected expected = box_quads;
    for (const Expected& transform : face_transforms) {
        expected.push_back({"glPushMatrix", {}});
        append(expected, transform);
        expected.push_back({"glPopMatrix", {}});
    }
    expected.push_back({"glFlush", {}});
    EXPECT_EQ(actual_calls(), expected);
    EXPECT_EQ(recorded_gl::modelview_depth(), 1);
    EXPECT_EQ(recorded_gl::modelview(), recorded_gl::identity());
}

TEST(BoxDrawing, DrawsEachFacePinShiftedByItsGelsWidthThenPlaced) {
    CountingGel child(0.75f);
    Pin pin(0.5f, 0.25f, 0.125f, 10, 20, 30, &child);
    Box box(W, H, D);
    for (int face = 1; face <= 6; ++face) box.add_to_face(&pin, face);
    recorded_gl::reset();
    box.draw_self();

    Expected expected = box_quads;
    for (const Expected& transform : face_transforms) {
        expected.push_back({"glPushMatrix", {}});
        append(expected, transform);
        append(expected, {{"glPushMatrix", {}},
                          {"glTranslatef", {-0.75, 0, 0}},
                          {"glTranslatef", {0.5, 0.25, 0.125}},
                          {"glRotatef", {30, 1, 0, 0}},
                          {"glRotatef", {10, 0, 1, 0}},
                          {"glRotatef", {20, 0, 0, 1}},
                          {"glPopMatrix", {}},
                          {"glPopMatrix", {}}});
    }
    expected.push_back({"glFlush", {}});
    EXPECT_EQ(actual_calls(), expected);
    EXPECT_EQ(child.draws, 6);
    EXPECT_EQ(recorded_gl::modelview_depth(), 1);
}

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
    EXPECT_EQ(calls_named("glFlush").size(), 2u);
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
