// The web page's way down to a pin and the placement along it: the same calls, in the same
// order, as the drawing makes before it draws that pin's gel.
#include "web/path.h"

#include <string>
#include <vector>

#include "helpers.h"
#include "shell/keyboard.h"

namespace {

// A gel that stands in for the selected pin's own, with its width, and notes how many calls
// had been made when the drawing came to it.
class WatchingGel : public Gel {
public:
    explicit WatchingGel(float width) : width(width) {}
    void draw_self() override { drawn_at.push_back(recorded_gl::calls().size()); }
    float get_width() const override { return width; }
    std::vector<size_t> drawn_at;

private:
    float width;
};

// The translations and turns in force at call `end` of the recording: those made since the
// identity was loaded, less those undone by the pops since.
Calls placement_in_force(size_t end) {
    std::vector<Calls> stack(1);
    const auto& calls = recorded_gl::calls();
    for (size_t i = 0; i < end; ++i) {
        const std::string& name = calls[i].name;
        if (name == "glPushMatrix") stack.push_back(stack.back());
        if (name == "glPopMatrix") stack.pop_back();
        if (name == "glLoadIdentity") stack.back().clear();
        if (name == "glTranslatef" || name == "glRotatef") {
            stack.back().emplace_back(name, calls[i].args);
        }
    }
    return stack.back();
}

// The parts of a placement, each with the place in the path of the pin it is for.
std::vector<std::pair<Part, std::size_t>> parts;
void note(Part part, std::size_t pin) { parts.emplace_back(part, pin); }

struct Case {
    const char* name;
    int scene;
    const char* keys;
    std::vector<std::pair<Part, std::size_t>> parts;
};

const Part pin = Part::pin, face = Part::face_frame, shift = Part::width_shift;

class PathTo : public testing::TestWithParam<Case> {};

TEST_P(PathTo, IsWhereTheDrawingDrawsTheSelectedGel) {
    build_scene(GetParam().scene);
    for (const char* key = GetParam().keys; *key != '\0'; ++key) keyboard(*key, 0, 0);
    Gel* own = selected->get_gel();
    WatchingGel watching(own->get_width());
    selected->set_gel(&watching);
    recorded_gl::reset();
    draw_gels();
    selected->set_gel(own);
    ASSERT_EQ(watching.drawn_at.size(), 1u);
    const Calls drawn = placement_in_force(watching.drawn_at[0]);

    recorded_gl::reset();
    parts.clear();
    place_along(path_to(-1), note);
    EXPECT_EQ(actual_calls(), drawn);
    EXPECT_EQ(parts, GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PathTo,
    testing::Values(
        Case{"TurnedBoxAtTheTop", 0, "nrt+", {{pin, 0}}},
        Case{"BigBoxWithItsUnitBoxes", 0, "nn", {{pin, 0}}},
        Case{"LabelAtTheTop", 3, "n", {{pin, 0}}},
        Case{"HungOnTheTopFace", 1, "nc8r", {{pin, 0}, {face, 1}, {shift, 1}, {pin, 1}}},
        Case{"BigBoxHungOnTheTurnedBox", 0, "snc", {{pin, 0}, {face, 1}, {shift, 1}, {pin, 1}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Every pin as the drawing comes to it, by its place in the drawing's order: scene 0 after "c"
// holds the unit box's one pin six times and the turned box after it on the top face, and scene
// 4 a label on a face. A gel's drawing begins with its quads or, for a label, its scale.
TEST(PathTo, EachPinAsTheDrawingComesToIt) {
    for (const auto& [scene, keys] : {std::pair{0, "c"}, std::pair{4, ""}}) {
        build_scene(scene);
        for (const char* key = keys; *key != '\0'; ++key) keyboard(*key, 0, 0);
        recorded_gl::reset();
        draw_gels();
        std::vector<Calls> drawn;
        const auto& calls = recorded_gl::calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].name == "glBegin" || calls[i].name == "glScalef") {
                drawn.push_back(placement_in_force(i));
            }
        }
        ASSERT_EQ(drawn.size(), scene == 0 ? 8u : 2u);
        for (size_t d = 0; d < drawn.size(); ++d) {
            recorded_gl::reset();
            place_along(path_to(static_cast<int>(d)));
            EXPECT_EQ(actual_calls(), drawn[d]) << "scene " << scene << ", pin " << d;
        }
        EXPECT_TRUE(path_to(static_cast<int>(drawn.size())).empty());
        EXPECT_TRUE(path_to(-2).empty());
    }
    build_scene(0);
}

TEST(PathTo, GoesDownThroughEveryBoxAbove) {
    const NestedBoxes world;
    const std::vector<Hung> path = path_to(-1);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1].pin, &world.middle_pin);
    EXPECT_EQ(path[1].face, 3);
    EXPECT_EQ(path[2].face, 6);
    parts.clear();
    recorded_gl::reset();
    place_along(path, note);
    EXPECT_EQ(parts,
              (decltype(parts){
                  {pin, 0}, {face, 1}, {shift, 1}, {pin, 1}, {face, 2}, {shift, 2}, {pin, 2}}));
    // The shift under the middle box is by the bottom box's width, after the right face's frame.
    const Calls calls = actual_calls();
    ASSERT_EQ(calls.size(), 4u + 3 + 1 + 4 + 2 + 1 + 4);  // the bottom face's frame is three calls
    EXPECT_EQ(calls[14], (Calls::value_type{"glTranslatef", {-1, 0, 0}}));
}

TEST(PathTo, NoWayDownWhileNothingIsSelected) {
    build_scene(0);
    EXPECT_TRUE(path_to(-1).empty());
    keyboard('n', 0, 0);
    keyboard('`', 0, 0);  // a new scene, and the selection is gone
    EXPECT_TRUE(path_to(-1).empty());
    recorded_gl::reset();
    place_along(path_to(-1));
    EXPECT_TRUE(recorded_gl::calls().empty());
    build_scene(0);
}

}  // namespace
