// Selection and pin commands over the world state.
#include "world/commands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "helpers.h"
#include "scene/box.h"
#include "scene/pin.h"
#include "scene/text.h"
#include "shell/frame.h"
#include "world/scenes.h"
#include "world/world.h"

namespace {

// Runs the selection, step, swap and compose commands on global state: the `pins` slots with
// `number_of_pins`, and the selection held in `number_of_selected`, `cur_selected` and `selected`.
// A test builds a scene by number or fills the slots itself, calls commands, then reads the pins,
// their gels or the vertices of a drawn frame. Because the globals outlive a test, building the
// scene comes first, and a test that puts its own local pins in the slots ends with
// `build_scene(0)`. Parameterized tables cover the step commands, at the top level and for a pin
// hung on a box's face.
struct Selection {
    int number_of_selected, cur_selected;
    Pin* selected;
};

Selection selection() { return {number_of_selected, cur_selected, selected}; }

// The flag, the slot number and the pointer are separate globals, so a command that updates one
// and forgets another fails here.
void expect_selected(int slot) {
    EXPECT_EQ(number_of_selected, 1);
    EXPECT_EQ(cur_selected, slot);
    EXPECT_EQ(selected, pins[slot]);
}

// With two slots both directions land on slot 1 first and then alternate, so the second half
// rebuilds the scene to start `select_prev` from the same state.
TEST(Selection, SceneZeroStartsFromTheLastSlotAndWraps) {
    build_scene(0);
    for (int slot : {1, 0, 1}) {
        select_next();
        expect_selected(slot);
    }
    build_scene(0);
    select_prev();
    expect_selected(1);
    select_prev();
    expect_selected(0);
    select_prev();  // wraps from slot 0 to the last counted slot
    expect_selected(1);
}

TEST(Selection, OnePinScenesAlwaysSelectSlotZero) {
    for (int scene : {2, 3, 4}) {
        SCOPED_TRACE(scene);
        build_scene(scene);
        for (void (*step)() : {select_next, select_prev, select_next, select_prev}) {
            step();
            expect_selected(0);
        }
    }
}

// `selected` is compared as a pointer and not followed, since it still names a pin of scene 0.
TEST(Selection, WithNoPinsOnlyClearsTheFlag) {
    build_scene(0);
    select_next();
    Pin* last = selected;
    for (void (*step)() : {select_next, select_prev}) {
        build_scene(5);
        // Stale values are planted so that the step has something to clear: the flag must fall to
        // 0 while the slot stays 1, which also shows that no slot is computed from a count of
        // zero.
        cur_selected = 1;
        number_of_selected = 1;
        step();
        EXPECT_EQ(number_of_selected, 0);
        EXPECT_EQ(cur_selected, 1);
        EXPECT_EQ(selected, last);
    }
}

// Composing lowers the count to 1 but leaves `cur_selected` at 1, a slot past the counted ones.
// Taken modulo 1, the next slot (1 + 1) and the previous one (1 - 1) both become 0.
TEST(Selection, TakesTheSlotModuloThePinsLeftAfterCompose) {
    for (void (*step)() : {select_next, select_prev}) {
        build_scene(1);
        select_next();
        compose_pins();
        ASSERT_EQ(cur_selected, 1);
        ASSERT_EQ(number_of_pins, 1);
        step();
        expect_selected(0);
    }
}

// `field` indexes the array that `fields_of` returns and the `names` array of the row test, so the
// three orders have to change together.
struct StepCase {
    const char* name;
    void (*command)();
    int field;  // 0 x, 1 y, 2 z, 3 pitch, 4 yaw, 5 roll
    float change;
};

// googletest finds this by argument-dependent lookup, and `PrintToStringParamName` turns its
// output into the test's name. Case names must therefore be unique and hold just letters, digits
// and underscores.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

std::array<float, 6> fields_of(const Pin& pin) {
    return {pin.get_x(), pin.get_y(), pin.get_z(), pin.get_pitch(), pin.get_yaw(), pin.get_roll()};
}

class PinCommand : public testing::TestWithParam<StepCase> {};

TEST_P(PinCommand, StepsOneFieldOfTheSelectedPin) {
    const StepCase& c = GetParam();
    build_scene(0);
    select_next();  // the turned pin of slot 1
    const auto before = fields_of(*pins[1]);
    const auto other = fields_of(*pins[0]);
    c.command();
    auto expected = before;
    // The expected value is made by the same float addition, so exact comparison works: roll
    // starts at 90 for this pin, and `roll` gives 92.5. The five other fields must stay equal too.
    expected[c.field] += c.change;
    EXPECT_EQ(fields_of(*pins[1]), expected);
    EXPECT_EQ(fields_of(*pins[0]), other);
}

// The page names the field by the command's row and takes the step's size from it.
TEST_P(PinCommand, HasARowThatNamesTheFieldItChanges) {
    const char* names[] = {"x", "y", "z", "pitch", "yaw", "roll"};
    // Rows are matched by function pointer, so the order of `pin_steps` does not matter here. The
    // ASSERT below has to come before `row` is dereferenced.
    const auto row = std::find_if(pin_steps.begin(), pin_steps.end(), [](const PinStep& step) {
        return step.command == GetParam().command;
    });
    ASSERT_NE(row, pin_steps.end());
    EXPECT_STREQ(row->field, names[GetParam().field]);
    EXPECT_EQ(row->change, GetParam().change);
}

// The second build drops the selection count but not the pointer, so a command has to go by the
// count. Neither pin of the new scene may move.
TEST_P(PinCommand, DoesNothingWithoutASelection) {
    build_scene(0);
    select_next();
    build_scene(0);  // `selected` still names the earlier scene's pin
    const auto first = fields_of(*pins[0]), second = fields_of(*pins[1]);
    GetParam().command();
    EXPECT_EQ(fields_of(*pins[0]), first);
    EXPECT_EQ(fields_of(*pins[1]), second);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PinCommand,
    testing::Values(StepCase{"forward", forward_pin, 2, 0.5f}, StepCase{"back", back_pin, 2, -0.5f},
                    StepCase{"up", up_pin, 1, 0.5f}, StepCase{"down", down_pin, 1, -0.5f},
                    StepCase{"right", right_pin, 0, 0.5f}, StepCase{"left", left_pin, 0, -0.5f},
                    StepCase{"roll", roll_pin, 5, 2.5f},
                    StepCase{"roll_back", roll_pin_back, 5, -2.5f},
                    StepCase{"yaw", yaw_pin, 4, 2.5f}, StepCase{"yaw_back", yaw_pin_back, 4, -2.5f},
                    StepCase{"pitch", pitch_pin, 3, 2.5f},
                    StepCase{"pitch_back", pitch_pin_back, 3, -2.5f}),
    testing::PrintToStringParamName());

// Each row's command steps the selected pin as its row steps a copy of that pin, and leaves
// the copy's other numbers as they were.
TEST(PinCommands, EachRowsCommandStepsByThatRow) {
    for (const PinStep& step : pin_steps) {
        SCOPED_TRACE(step.field);
        build_scene(0);
        select_next();
        const auto before = fields_of(*selected);
        Pin copy = *selected;
        apply_step(step, copy);
        EXPECT_EQ(fields_of(*selected), before) << "stepping the copy moved the pin";
        // Without this check a row whose step changes nothing would pass whenever its command did
        // nothing either.
        EXPECT_NE(fields_of(copy), before);
        step.command();
        EXPECT_EQ(fields_of(*selected), fields_of(copy));
    }
}

TEST(PinCommands, NeitherBoundNorWrap) {
    build_scene(0);
    select_next();
    // 144 steps of 2.5 are a full turn of 360, so roll goes from 90 to 450 and is not brought back
    // to 90. These numbers are exact in a float, hence the plain equality.
    for (int i = 0; i < 144; ++i) roll_pin();
    EXPECT_EQ(pins[1]->get_roll(), 450);
    pins[1]->set_yaw(360);
    yaw_pin();
    EXPECT_EQ(pins[1]->get_yaw(), 362.5f);

    select_next();  // slot 0, at z -10
    // Twenty steps of 0.5 bring z from -10 to exactly 0, and one more carries it past the eye's
    // plane to 0.5 without a stop.
    for (int i = 0; i < 20; ++i) forward_pin();
    EXPECT_EQ(pins[0]->get_z(), 0);
    forward_pin();
    EXPECT_EQ(pins[0]->get_z(), 0.5f);
}

TEST(SwapPins, TwoPinsExchangeGelsAndASecondSwapRestoresTheScene) {
    build_scene(0);
    select_next();
    const Selection before = selection();
    Gel* big = pins[0]->get_gel();
    Gel* turned = pins[1]->get_gel();
    const auto as_built = frame_vertices();

    swap_pins();
    EXPECT_EQ(pins[0]->get_gel(), turned);
    EXPECT_EQ(pins[1]->get_gel(), big);
    EXPECT_EQ(pins[0]->get_z(), -10);  // the pins keep their places
    EXPECT_EQ(pins[1]->get_roll(), 90);
    // The six unit boxes travel with the large box.
    EXPECT_EQ(frame_vertices().size(), as_built.size());
    // After the swap the large box hangs from slot 1. The reference cast throws if another kind of
    // gel is there, and one pin on each face shows that its children came along.
    for (int face = 1; face <= 6; ++face) {
        EXPECT_EQ(dynamic_cast<Box&>(*pins[1]->get_gel()).get_face_count(face), 1);
    }
    EXPECT_EQ(selection().selected, before.selected);
    EXPECT_EQ(selection().cur_selected, before.cur_selected);
    EXPECT_EQ(selection().number_of_selected, before.number_of_selected);

    swap_pins();
    const auto restored = frame_vertices();
    // An ASSERT, because the loop below indexes `as_built` by the size of `restored`.
    ASSERT_EQ(restored.size(), as_built.size());
    for (size_t i = 0; i < restored.size(); ++i) {
        expect_near(restored[i].eye, as_built[i].eye);
        EXPECT_EQ(restored[i].colour, as_built[i].colour);
    }
}

// Four pins tell a rotation from a mere exchange: slot 0 takes gel 1, slot 1 gel 2, slot 2 gel 3,
// and slot 3 wraps round to gel 0. Each pin's x equals its slot number, which shows that the pins
// themselves stay put.
TEST(SwapPins, RotatesTheGelsOnePlaceTowardsSlotZero) {
    std::vector<std::unique_ptr<Gel>> gels;
    std::vector<std::unique_ptr<Pin>> slots;
    for (int i = 0; i < 4; ++i) {
        gels.push_back(std::make_unique<Gel>());
        slots.push_back(std::make_unique<Pin>(float(i), 0, 0, gels.back().get()));
        pins[i] = slots.back().get();
    }
    number_of_pins = 4;
    swap_pins();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pins[i]->get_gel(), gels[(i + 1) % 4].get()) << i;
        EXPECT_EQ(pins[i]->get_x(), float(i));
    }
    // The slots hold raw pointers to pins owned by this function. Scene 0 refills slots 0 and 1,
    // so the two beyond it are cleared by hand before the owners are destroyed.
    pins[2] = pins[3] = nullptr;
    build_scene(0);
}

// With fewer than two top-level pins, passing the gels along and hanging one pin on another
// change nothing.
TEST(PinPairCommands, NeedTwoPins) {
    const std::pair<const char*, void (*)()> commands[] = {{"swap_pins", swap_pins},
                                                           {"compose_pins", compose_pins}};
    for (const auto& [name, command] : commands) {
        for (int scene : {2, 3, 4, 5}) {
            SCOPED_TRACE(std::string(name) + " in scene " + std::to_string(scene));
            build_scene(scene);
            const int count = number_of_pins;
            // Scene 5 has no pin to ask, so its gel stays null and is not compared below.
            Gel* gel = count > 0 ? pins[0]->get_gel() : nullptr;
            const auto drawn = frame_vertices();
            command();
            EXPECT_EQ(number_of_pins, count);
            if (count > 0) {
                EXPECT_EQ(pins[0]->get_gel(), gel);
            }
            EXPECT_EQ(frame_vertices(), drawn);
        }
    }
}

// The unit box drawn through face 1 of scene 1's large box, in the large box's own frame.
Extent unit_box_on_large_box() {
    recorded_gl::reset();
    pins[0]->get_gel()->draw_self();
    const auto& vertices = recorded_gl::vertices();
    EXPECT_EQ(vertices.size(), 48u);
    return extent_of(vertices, 24, 24);
}

TEST(ComposePins, HangsSceneOnesUnitBoxAboveTheLargeBoxsTopFace) {
    build_scene(1);
    Pin* unit_pin = pins[1];
    compose_pins();
    EXPECT_EQ(number_of_pins, 1);
    EXPECT_EQ(pins[1], unit_pin);  // the slot keeps its pin
    expect_extent(unit_box_on_large_box(), {{0, 0.3, -3}, {1, 1.3, -2}});

    // It moves with the large box's pin.
    const auto before = frame_vertices();
    // One pin is left at the top level, so this selects slot 0, the large box's pin; the hung box
    // must then shift by the same 0.5 in z.
    select_next();
    forward_pin();
    const auto after = frame_vertices();
    ASSERT_EQ(after.size(), 48u);
    for (size_t i = 24; i < 48; ++i) {
        expect_near(after[i].eye, {before[i].eye[0], before[i].eye[1], before[i].eye[2] + 0.5});
    }

    compose_pins();  // a second compose has nothing to hang
    EXPECT_EQ(number_of_pins, 1);
    EXPECT_EQ(dynamic_cast<Box&>(*pins[0]->get_gel()).get_face_count(1), 1);
}

struct FaceStepCase {
    const char* name;
    void (*command)();
    Extent expected;  // in the large box's frame
};

void PrintTo(const FaceStepCase& c, std::ostream* out) { *out << c.name; }

class ComposedPinStep : public testing::TestWithParam<FaceStepCase> {};

// Composing keeps the selection, so `selected` still names the hung pin although its slot is no
// longer counted. Calling `select_next` after `compose_pins` would pick the large box instead.
TEST_P(ComposedPinStep, MovesAlongTheFaceFrameOfFaceOne) {
    build_scene(1);
    select_next();  // the unit box's pin, which stays selected
    compose_pins();
    EXPECT_EQ(number_of_selected, 1);
    GetParam().command();
    expect_extent(unit_box_on_large_box(), GetParam().expected);
}

// Unmoved, the box spans {0, 0.3, -3} to {1, 1.3, -2}. On this face the pin's +z is the large
// box's -y, its +y is -z and its +x is -x: a forward step of 0.5 takes y from 0.3 to -0.2.
INSTANTIATE_TEST_SUITE_P(
    Table, ComposedPinStep,
    testing::Values(FaceStepCase{"forward_lowers_it", forward_pin, {{0, -0.2, -3}, {1, 0.8, -2}}},
                    FaceStepCase{"up_moves_it_back", up_pin, {{0, 0.3, -3.5}, {1, 1.3, -2.5}}},
                    FaceStepCase{
                        "right_moves_it_to_minus_x", right_pin, {{-0.5, 0.3, -3}, {0.5, 1.3, -2}}}),
    testing::PrintToStringParamName());

// Face 1 already holds a unit box, so its count becomes 2. Eight boxes are drawn: the large one,
// its six unit boxes and the turned one.
TEST(ComposePins, SceneZeroPutsTheTurnedPinBesideTheUnitBoxPin) {
    build_scene(0);
    compose_pins();
    EXPECT_EQ(dynamic_cast<Box&>(*pins[0]->get_gel()).get_face_count(1), 2);
    EXPECT_EQ(frame_vertices().size(), 24u * 8);
}

// `compose_pins` goes by slot and not by size: after the swap slot 0 holds the unit box,
// recognised by its width of 1, and that becomes the parent.
TEST(ComposePins, AfterSwapTheLargeBoxHangsOnTheUnitBox) {
    build_scene(1);
    Gel* large = pins[0]->get_gel();
    swap_pins();
    compose_pins();
    auto& unit = dynamic_cast<Box&>(*pins[0]->get_gel());
    EXPECT_EQ(unit.get_width(), 1);
    EXPECT_EQ(unit.get_face_count(1), 1);
    EXPECT_EQ(pins[1]->get_gel(), large);
    EXPECT_EQ(frame_vertices().size(), 48u);
}

// The count falls to 1 although a text takes no pin on a face, so the box is neither counted nor
// hung. The frame then has no vertices, just one stroke call for each of the five letters of
// "label".
TEST(ComposePins, OnATextTheSecondPinSimplyStopsBeingDrawn) {
    Text label("label");
    Box box(1, 1, 1);
    Pin first(0, 0, -5, &label), second(1, 0, -5, &box);
    pins[0] = &first;
    pins[1] = &second;
    number_of_pins = 2;
    compose_pins();
    EXPECT_EQ(number_of_pins, 1);
    EXPECT_TRUE(frame_vertices().empty());
    EXPECT_EQ(calls_named("glutStrokeCharacter").size(), 5u);
    // Replaces both slots before the local pins and gels go out of scope.
    build_scene(0);
}

}  // namespace
