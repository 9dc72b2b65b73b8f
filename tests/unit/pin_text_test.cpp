// The pin placement transform and the text gel, against the recording stand-in.
#include <GL/gl.h>

#include "helpers.h"
#include "scene/pin.h"
#include "scene/text.h"

namespace {

// One turn of a pin at (1, 2, 3), angles in degrees and in the order of Pin's constructor, with a
// point of the gel's frame and where it must land.
struct PlacementCase {
    const char* name;
    float pitch, yaw, roll;
    Point gel_point;
    Point parent_point;  // where gel_point lands, for a pin at (1, 2, 3)
};

// GoogleTest names each case through this printer, so a name must be unique in its table and hold
// only letters, digits and underscores.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

// Only the TEST_P below runs on this class; the plain TESTs of the same name take no parameter and
// are listed apart from Angles/Placement.
class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, TakesTheGelFrameIntoTheParentFrame) {
    const PlacementCase& c = GetParam();
    recorded_gl::reset();
    Pin pin(1, 2, 3, c.pitch, c.yaw, c.roll, nullptr);
    place_at(pin);
    expect_near(recorded_gl::transform(recorded_gl::modelview(), c.gel_point), c.parent_point);
}

// Each quarter turn moves a unit axis, then the translation is added: pitch takes +X to -Z, so (0,
// 0, -1) lands at (1, 2, 2). The last case tells the orders apart: with roll first, +X would stay
// put and yaw would then carry it to (1, 3, 3).
INSTANTIATE_TEST_SUITE_P(
    Angles, Placement,
    testing::Values(PlacementCase{"none", 0, 0, 0, {1, 0, 0}, {2, 2, 3}},
                    PlacementCase{"pitch_turns_about_y", 90, 0, 0, {1, 0, 0}, {1, 2, 2}},
                    PlacementCase{"yaw_turns_about_z", 0, 90, 0, {1, 0, 0}, {1, 3, 3}},
                    PlacementCase{"roll_turns_about_x", 0, 0, 90, {0, 1, 0}, {1, 2, 4}},
                    // yaw first takes +X to +Y, then roll takes +Y to +Z
                    PlacementCase{"yaw_before_roll", 0, 90, 90, {1, 0, 0}, {1, 2, 4}}),
    testing::PrintToStringParamName());

// GL multiplies each call on the right, so the last one, yaw, acts on a point first. Three
// different angles make a swapped pair show.
TEST(Placement, TranslatesThenRollsPitchesAndYaws) {
    recorded_gl::reset();
    place_at(Pin(1, 2, 3, 10, 20, 30, nullptr));
    const auto& calls = recorded_gl::calls();
    ASSERT_EQ(recorded_gl::names(),
              (std::vector<std::string>{"glTranslatef", "glRotatef", "glRotatef", "glRotatef"}));
    EXPECT_EQ(calls[0].args, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(calls[1].args, (std::vector<double>{30, 1, 0, 0}));
    EXPECT_EQ(calls[2].args, (std::vector<double>{10, 0, 1, 0}));
    EXPECT_EQ(calls[3].args, (std::vector<double>{20, 0, 0, 1}));
}

TEST(Placement, AFourArgumentPinOnlyTranslates) {
    recorded_gl::reset();
    place_at(Pin(1, 2, 3, nullptr));
    // The origin and the three unit points together fix the whole transform, so a stray turn or
    // scale would move at least one of them.
    for (const auto& [gel_point, parent_point] : {std::pair<Point, Point>{{0, 0, 0}, {1, 2, 3}},
                                                  {{1, 0, 0}, {2, 2, 3}},
                                                  {{0, 1, 0}, {1, 3, 3}},
                                                  {{0, 0, 1}, {1, 2, 4}}}) {
        expect_near(recorded_gl::transform(recorded_gl::modelview(), gel_point), parent_point);
    }
}

// The angles must arrive as 362.5 and -725, not reduced to 2.5 and -5; a float holds both exactly,
// so plain equality will do.
TEST(Placement, AnglesPastAFullTurnReachTheGlUnwrapped) {
    Pin pin(0, 0, 0, nullptr);
    pin.set_roll(362.5f);
    pin.set_pitch(-725);
    recorded_gl::reset();
    place_at(pin);
    const auto turns = calls_named("glRotatef");
    // The yaw, never set here, still makes its call with the other two.
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[0].args[0], 362.5);  // roll
    EXPECT_EQ(turns[1].args[0], -725);   // pitch
}

struct TextCase {
    const char* name;
    const char* label;
    std::vector<double> characters;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TextDrawing : public testing::TestWithParam<TextCase> {};

TEST_P(TextDrawing, ScalesTurnsBlackAndStrokesEachByte) {
    const TextCase& c = GetParam();
    recorded_gl::reset();
    Text(c.label).draw_self();
    const auto& calls = recorded_gl::calls();
    // The scale and the colour come first, then one call per byte, so an empty label makes just
    // two.
    ASSERT_EQ(calls.size(), 2 + c.characters.size());
    EXPECT_EQ(calls[0].name, "glScalef");
    // The f suffix matters: 0.005f widened to double differs from 0.005.
    EXPECT_EQ(calls[0].args, (std::vector<double>{0.005f, 0.005f, 0.005f}));
    EXPECT_EQ(calls[1].name, "glColor3f");
    EXPECT_EQ(calls[1].args, (std::vector<double>{0, 0, 0}));
    for (size_t i = 0; i < c.characters.size(); ++i) {
        EXPECT_EQ(calls[2 + i].name, "glutStrokeCharacter");
        // 1 marks the roman stroke font
        EXPECT_EQ(calls[2 + i].args, (std::vector<double>{1, c.characters[i]})) << i;
    }
    // The scale is left for the caller's pop to undo.
    EXPECT_DOUBLE_EQ(recorded_gl::modelview()[0], 0.005f);
}

// The last label guards against sign extension: byte 0xe9 must reach GLUT as 233, where a signed
// char would give -23.
INSTANTIATE_TEST_SUITE_P(Labels, TextDrawing,
                         testing::Values(TextCase{"empty", "", {}},
                                         TextCase{"word", "Hi !", {'H', 'i', ' ', '!'}},
                                         TextCase{"byte_above_127", "\xe9", {233}}),
                         testing::PrintToStringParamName());

TEST(TextGel, ReportsTheBaseSizesAndCarriesNoPins) {
    Text text("This is Text");
    Pin pin(0, 0, 0, &text);
    // Faces 1 and 6 are a box's first and last, the others lie outside. The pin holds the text
    // itself, so drawing it from any face would stroke more than the label's 12 characters.
    for (int face : {-1, 0, 1, 6, 7}) text.add_to_face(&pin, face);
    recorded_gl::reset();
    text.draw_self();
    EXPECT_EQ(calls_named("glutStrokeCharacter").size(), 12u);
    EXPECT_EQ(text.get_width(), 0);
    EXPECT_EQ(text.get_height(), 0);
    EXPECT_EQ(text.get_depth(), 0);
}

}  // namespace
