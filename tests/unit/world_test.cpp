// The world state, its reset and the preset scenes.
#include "world/world.h"

#include "helpers.h"
#include "scene/box.h"
#include "scene/pin.h"
#include "shell/keyboard.h"
#include "shell/window.h"
#include "world/scenes.h"
#include "world_at_start.h"

namespace {

// Puts back the world state as static initialisation left it for main.
void restore_world_at_start() {
    const WorldAtStart& w = world_at_start;
    changed = w.changed;
    number_of_pins = w.number_of_pins;
    number_of_selected = w.number_of_selected;
    cur_selected = w.cur_selected;
    pins = w.pins;
    selected = w.selected;
    mode = w.mode;
    view_mode = w.view_mode;
}

// The projection matrix that the v key leaves after `presses` presses.
recorded_gl::Matrix projection_after_view_keys(int presses) {
    recorded_gl::reset();
    for (int i = 0; i < presses; ++i) keyboard('v', 0, 0);
    return recorded_gl::projection();
}

TEST(StartUp, FromTheStaticStateShowsSceneZeroAndTheKeysStepOnFromThere) {
    // Nothing is in the pin table before the first scene is built.
    for (Pin* slot : world_at_start.pins) ASSERT_EQ(slot, nullptr);
    restore_world_at_start();
    recorded_gl::reset();
    set_world();  // as main starts up
    setup();
    EXPECT_EQ(changed, 0);  // the first frame is the one the window system asks for
    EXPECT_EQ(number_of_selected, 0);
    const auto shown = frame_vertices();
    const auto after_one_view_key = projection_after_view_keys(1);

    build_scene(0);
    EXPECT_EQ(frame_vertices(), shown) << "start-up does not show scene 0";
    view_mode = 1;
    recorded_gl::reset();
    swap_view();
    EXPECT_EQ(recorded_gl::projection(), after_one_view_key)
        << "the first v does not give projection 1";
    view_mode = 0;
    swap_view();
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

// What one frame draws: vertices of boxes and strokes of labels.
size_t drawn() {
    const size_t vertices = frame_vertices().size();
    return vertices + calls_named("glutStrokeCharacter").size();
}

TEST(PresetScenes, EverySceneOfTheTableBuildsAnUnselectedWorldAndNoOtherSceneExists) {
    for (int scene = -1; scene <= num_modes; ++scene) {
        SCOPED_TRACE(scene);
        changed = number_of_selected = cur_selected = 1;
        build_scene(scene);
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(number_of_selected, 0);
        EXPECT_EQ(cur_selected, 0);
        EXPECT_EQ(pins.size(), 200u);
        for (size_t slot = 2; slot < pins.size(); ++slot) ASSERT_EQ(pins[slot], nullptr);
        if (scene >= 0 && scene < num_modes) {
            EXPECT_GT(number_of_pins, 0);
            EXPECT_GT(drawn(), 0u);
        } else {
            // Outside the table the world is empty and the frame plain white.
            EXPECT_EQ(number_of_pins, 0);
            EXPECT_EQ(drawn(), 0u);
        }
    }
}

// Where a scene's top-level gels stand in the eye frame: the extent of a box's own six quads,
// given by the index of its first vertex in the frame.
struct BoxCase {
    const char* name;
    int scene;
    size_t first_vertex;
    Extent eye;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class SceneBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(SceneBoxes, StandInTheEyeFrameWhereTheScenePutsThem) {
    build_scene(GetParam().scene);
    const auto vertices = frame_vertices();
    expect_extent(extent_of(vertices, GetParam().first_vertex, 24), GetParam().eye);
}

// The turned boxes are turned by yaw, then pitch, then roll (see the pin tests): scene 0's
// 2 x 2 x 2 box and scene 1's 3 x 3 x 3 one by yaw 30, pitch 30, roll 90; scene 2's box by
// yaw 45 and pitch 45.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneBoxes,
    testing::Values(
        BoxCase{"scene_0_large_box", 0, 0, {{0, -3, -13}, {3, 0, -10}}},
        BoxCase{
            "scene_0_turned_box", 0, 24 * 7, {{-11, 0, -16.732051}, {-7.633975, 3.098076, -14}}},
        BoxCase{"scene_1_turned_box", 1, 0, {{-11.5, 0, -17.598076}, {-6.450962, 4.647114, -13.5}}},
        BoxCase{"scene_1_unit_box_before_the_eye", 1, 24, {{0, -1, -1.3}, {1, 0, -0.3}}},
        BoxCase{"scene_2_box", 2, 0, {{-3.535534, -3.535534, -23.535534}, {5, 3.535534, -15}}},
        BoxCase{"scene_4_box", 4, 0, {{-10, -5, -20}, {-5, 0, -15}}}),
    testing::PrintToStringParamName());

TEST(PresetScenes, SceneThreeLabelRunsRightFromTheEyesAxis) {
    build_scene(3);
    frame_vertices();
    const auto strokes = calls_named("glutStrokeCharacter");
    ASSERT_EQ(strokes.size(), 12u);
    expect_near(eye_of(strokes.front(), {0, 0, 0}), {0, 0, -15});
    expect_near(eye_of(strokes.front(), {200, 0, 0}), {1, 0, -15});
}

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
