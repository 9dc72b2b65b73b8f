// The world state, its reset and the preset scenes.
#include "world/world.h"

#include "helpers.h"
#include "scene/box.h"
#include "scene/pin.h"
#include "world/scenes.h"
#include "world_at_start.h"

namespace {

void build_scene(int scene) {
    mode = scene;
    setup();
}

TEST(WorldState, HoldsItsStartingValuesWhenMainBegins) {
    const WorldAtStart& w = world_at_start;
    EXPECT_EQ(w.changed, 0);
    EXPECT_EQ(w.number_of_pins, 0);
    EXPECT_EQ(w.number_of_selected, 0);
    EXPECT_EQ(w.cur_selected, 0);
    EXPECT_EQ(w.pins, std::vector<Pin*>(200, nullptr));
    EXPECT_EQ(w.selected, nullptr);
    EXPECT_EQ(w.mode, 0);
    EXPECT_EQ(w.num_modes, 5);
    EXPECT_EQ(w.view_mode, 0);
    EXPECT_EQ(w.num_views, 3);
}

TEST(WorldState, ResetClearsCountsSelectionAndFlagOnly) {
    Gel gel;
    Pin pin(0, 0, 0, &gel);
    changed = number_of_pins = number_of_selected = cur_selected = 1;
    selected = &pin;
    mode = 3;
    view_mode = 2;
    reset_world();
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(number_of_pins, 0);
    EXPECT_EQ(number_of_selected, 0);
    EXPECT_EQ(cur_selected, 0);
    EXPECT_EQ(selected, &pin);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(view_mode, 2);
    selected = nullptr;
    mode = view_mode = 0;
}

TEST(PresetScenes, EachModeFillsItsSlotsAndLeavesTheRestNull) {
    const int expected_pins[] = {2, 2, 1, 1, 1};
    for (int scene : {0, 1, 2, 3, 4, 5, -1, 0}) {
        SCOPED_TRACE(scene);
        changed = number_of_selected = cur_selected = 1;
        build_scene(scene);
        const int count = scene >= 0 && scene < 5 ? expected_pins[scene] : 0;
        EXPECT_EQ(number_of_pins, count);
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(number_of_selected, 0);
        EXPECT_EQ(cur_selected, 0);
        EXPECT_EQ(pins.size(), 200u);
        for (int slot = 0; slot < count; ++slot) ASSERT_NE(pins[slot], nullptr);
        for (int slot = 2; slot < 200; ++slot) ASSERT_EQ(pins[slot], nullptr);
    }
}

struct PinCase {
    int scene, slot;
    float x, y, z, pitch, yaw, roll;
    float width, height, depth;
};

class ScenePins : public testing::TestWithParam<PinCase> {};

TEST_P(ScenePins, StandWhereTheSceneTablePutsThem) {
    const PinCase& c = GetParam();
    build_scene(c.scene);
    const Pin& pin = *pins[c.slot];
    EXPECT_EQ(pin.get_x(), c.x);
    EXPECT_EQ(pin.get_y(), c.y);
    EXPECT_EQ(pin.get_z(), c.z);
    EXPECT_EQ(pin.get_pitch(), c.pitch);
    EXPECT_EQ(pin.get_yaw(), c.yaw);
    EXPECT_EQ(pin.get_roll(), c.roll);
    EXPECT_EQ(pin.get_gel()->get_width(), c.width);
    EXPECT_EQ(pin.get_gel()->get_height(), c.height);
    EXPECT_EQ(pin.get_gel()->get_depth(), c.depth);
}

INSTANTIATE_TEST_SUITE_P(Table, ScenePins,
                         testing::Values(PinCase{0, 0, 0, 0, -10, 0, 0, 0, 3, 3, 3},
                                         PinCase{0, 1, -10, 0, -15, 30, 30, 90, 2, 2, 2},
                                         PinCase{1, 0, -10, 0, -15, 30, 30, 90, 3, 3, 3},
                                         PinCase{1, 1, 0, 0, -0.3f, 0, 0, 0, 1, 1, 1},
                                         PinCase{2, 0, 0, 0, -15, 45, 45, 0, 5, 5, 5},
                                         PinCase{3, 0, 0, 0, -15, 0, 0, 0, 0, 0, 0},
                                         PinCase{4, 0, -10, 0, -15, 0, 0, 0, 5, 5, 5}));

TEST(PresetScenes, SceneZeroHangsTheUnitBoxOnEveryFaceOfTheLargeOne) {
    build_scene(0);
    auto& big = dynamic_cast<Box&>(*pins[0]->get_gel());
    for (int face = 1; face <= 6; ++face) EXPECT_EQ(big.get_face_count(face), 1);
    recorded_gl::reset();
    big.draw_self();
    const auto& vertices = recorded_gl::vertices();
    ASSERT_EQ(vertices.size(), 24u * 7);
    // In the large box's own frame, faces 1 to 6.
    const Extent expected[6] = {
        {{0, 0, -3}, {1, 1, -2}},   {{0, -1, 0}, {1, 0, 1}},    {{0, -4, -1}, {1, -3, 0}},
        {{0, -3, -4}, {1, -2, -3}}, {{-1, -1, -3}, {0, 0, -2}}, {{3, -1, -1}, {4, 0, 0}},
    };
    expect_extent(extent_of(vertices, 0, 24), {{0, -3, -3}, {3, 0, 0}});
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face + 1);
        expect_extent(extent_of(vertices, 24 * (face + 1), 24), expected[face]);
    }
}

TEST(PresetScenes, SceneFourLabelStandsUprightBeforeTheFrontFace) {
    build_scene(4);
    recorded_gl::reset();
    pins[0]->get_gel()->draw_self();
    const auto strokes = calls_named("glutStrokeCharacter");
    ASSERT_EQ(strokes.size(), 12u);
    const auto& first = strokes.front();
    // The scale is applied before the first stroke, so a stroke-font unit is 0.005 here.
    expect_near(eye_of(first, {0, 0, 0}), {0, -1, 0.1});
    expect_near(eye_of(first, {200, 0, 0}), {1, -1, 0.1});  // reads along +X
    expect_near(eye_of(first, {0, 200, 0}), {0, 0, 0.1});   // upright
}

}  // namespace
