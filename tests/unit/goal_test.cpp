// A task's goal on the web page: where pin keys take the selected pin, worked out without
// changing the world, and its gel drawn there over the scene as edges in one colour.
#include "web/goal.h"

#include <string>
#include <vector>

#include "helpers.h"
#include "scene/gl.h"
#include "shell/keyboard.h"
#include "web/path.h"
#include "web/placement.h"

namespace {

void press(const std::string& keys) {
    for (char key : keys) keyboard(static_cast<unsigned char>(key), 0, 0);
}

// Where the eye sees each vertex drawn, and each character of a label starts.
std::vector<Point> drawn_points() {
    std::vector<Point> points;
    for (const auto& vertex : recorded_gl::vertices()) points.push_back(vertex.eye);
    for (const auto& call : recorded_gl::calls()) {
        const auto& m = call.modelview;
        if (call.name == "glutStrokeCharacter") points.push_back({m[12], m[13], m[14]});
    }
    return points;
}

// The selected pin's gel, drawn as the frame draws it.
std::vector<Point> selected_gel_drawn() {
    recorded_gl::reset();
    glPushMatrix();
    place_along(path_to(-1));
    selected->get_gel()->draw_self();
    glPopMatrix();
    return drawn_points();
}

std::vector<Point> goal_drawn() {
    recorded_gl::reset();
    draw_goal();
    return drawn_points();
}

struct Task {
    int scene;
    std::string start;
    std::string goal;
};

// Scene 0's turned box at the top level, the same box hung by c on face 1 of the big box,
// scene 1's unit box hung and moved, and scene 3's label.
const Task tasks[] = {
    {0, "n", "ttt"},
    {0, "nc", "66+y"},
    {1, "nc8", "RRR--4"},
    {3, "n", "yy8"},
};

TEST(Goal, IsWhereTheKeysTakeTheSelectedPinAndTheWorldStaysAsItIs) {
    for (const Task& task : tasks) {
        SCOPED_TRACE(task.start + " then " + task.goal);
        build_scene(task.scene);
        press(task.start);
        const PinNumbers start = numbers_of(*selected);
        ASSERT_EQ(set_goal(task.goal), task.goal.size());
        EXPECT_EQ(numbers_of(*selected), start);
        EXPECT_FALSE(goal_reached());
        press(task.goal);
        EXPECT_EQ(goal_numbers(), numbers_of(*selected));
        EXPECT_TRUE(goal_reached());
    }
}

TEST(Goal, IsDrawnWhereTheKeysWouldDrawTheGelThroughTheSamePlacement) {
    for (const Task& task : tasks) {
        SCOPED_TRACE(task.start + " then " + task.goal);
        build_scene(task.scene);
        press(task.start + task.goal);
        const std::vector<Point> there = selected_gel_drawn();
        build_scene(task.scene);
        press(task.start);
        set_goal(task.goal);
        const std::vector<Point> drawn = goal_drawn();
        ASSERT_EQ(drawn.size(), there.size());
        ASSERT_FALSE(drawn.empty());
        for (std::size_t i = 0; i < drawn.size(); ++i) expect_near(drawn[i], there[i]);
        EXPECT_EQ(recorded_gl::modelview_depth(), 1);
    }
}

// Unlit, every vertex of a gel has its face's colour or the label's black; lit by no light, it
// has the material's emission, whatever colour the gel asks for. The state is as it was after.
TEST(Goal, IsDrawnOverTheSceneAsEdgesInTheGoalsColourAndTheStateIsLeftAsItWas) {
    build_scene(0);
    press("n");
    set_goal("ttt");
    goal_drawn();
    const Calls calls = actual_calls();
    const auto at = [&calls](const std::string& name, const std::vector<double>& args) {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].first == name && calls[i].second == args) return static_cast<int>(i);
        }
        return -1;
    };
    int first_drawn = at("glBegin", {GL_QUADS});
    ASSERT_GE(first_drawn, 0);
    const double red = goal_colour.red, green = goal_colour.green, blue = goal_colour.blue;
    for (const auto& [name, args] : Calls{
             {"glDisable", {GL_DEPTH_TEST}},
             {"glEnable", {GL_LIGHTING}},
             {"glLightModelfv", {GL_LIGHT_MODEL_AMBIENT, 0, 0, 0, 1}},
             {"glMaterialfv", {GL_FRONT_AND_BACK, GL_EMISSION, red, green, blue, 1}},
             {"glPolygonMode", {GL_FRONT_AND_BACK, GL_LINE}},
         }) {
        SCOPED_TRACE(name);
        const int i = at(name, args);
        EXPECT_GE(i, 0);
        EXPECT_LT(i, first_drawn);
    }
    const std::vector<std::string> names = recorded_gl::names();
    const Calls after(calls.end() - 4, calls.end());
    EXPECT_EQ(after, (Calls{{"glLineWidth", {1}},
                            {"glPolygonMode", {GL_FRONT_AND_BACK, GL_FILL}},
                            {"glDisable", {GL_LIGHTING}},
                            {"glEnable", {GL_DEPTH_TEST}}}));
    for (const Colour* taken :
         {&axis_colours[0], &axis_colours[1], &axis_colours[2], &halo_colour}) {
        EXPECT_FALSE(taken->red == goal_colour.red && taken->green == goal_colour.green &&
                     taken->blue == goal_colour.blue)
            << taken->name;
    }
    for (int face = 1; face <= Box::faces; ++face) {
        const Quad& quad = *Box::quad_of(face);
        EXPECT_FALSE(quad.red == goal_colour.red && quad.green == goal_colour.green &&
                     quad.blue == goal_colour.blue)
            << quad.name;
    }
    EXPECT_NE(goal_colour.red + goal_colour.green + goal_colour.blue, 0) << "the label's black";
}

TEST(Goal, IsNotDrawnOnceThePinIsThereWithin0001AndIsAgainWhenItLeaves) {
    build_scene(0);
    press("n");
    set_goal("tt");
    press("tTtt");  // there by another way, which floats need not make bit for bit the same
    EXPECT_TRUE(goal_reached());
    EXPECT_TRUE(goal_drawn().empty());
    press("6");
    EXPECT_FALSE(goal_reached());
    EXPECT_FALSE(goal_drawn().empty());
}

// The goal stays with its pin: selecting another pin keeps it drawn; a scene built anew has
// not the pin, until the keys select the one that stands where it stood, hung as it hung.
TEST(Goal, FollowsItsPinAndFindsItAgainInTheSceneBuiltAnew) {
    for (const char* start : {"n", "nc"}) {
        SCOPED_TRACE(start);
        build_scene(0);
        press(start);
        const Pin* pin = selected;
        set_goal("t");
        press("n");
        EXPECT_EQ(goal_pin(), pin);
        EXPECT_FALSE(goal_drawn().empty());
        press("`````");
        EXPECT_EQ(goal_pin(), nullptr);
        EXPECT_TRUE(goal_drawn().empty());
        press(std::string(start) == "n" ? "nn" : "n");  // slot 0, not hung: not the goal's pin
        EXPECT_EQ(goal_pin(), nullptr);
        build_scene(0);
        press(start);
        EXPECT_EQ(goal_pin(), selected);
        press("t");
        EXPECT_TRUE(goal_reached());
    }
}

TEST(Goal, IsRefusedForAKeyThatIsNoPinKeyAndWhileNoPinIsSelected) {
    build_scene(0);
    press("n");
    set_goal("t");
    const PinNumbers goal = goal_numbers();
    for (const auto& [keys, refused] : std::vector<std::pair<std::string, std::size_t>>{
             {"c", 0}, {"tts", 2}, {"+q", 1}, {"`", 0}, {"n", 0}, {"v", 0}, {"x", 0}}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(set_goal(keys), refused);
        EXPECT_EQ(goal_numbers(), goal);
    }
    build_scene(0);
    EXPECT_EQ(set_goal("t"), std::string::npos);
}

}  // namespace
