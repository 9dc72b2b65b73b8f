// The window set-up, the projections and the frame loop, against the recording stand-in.
#include <GL/glut.h>

#include "helpers.h"
#include "scene/pin.h"
#include "shell/frame.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/window.h"

namespace {

// The calls that swap_view makes for view_mode `view`.
Calls swap_view_calls(int view) {
    // The recording starts empty, so the result holds this one call's work. view_mode goes back to
    // 0 for the tests that follow.
    recorded_gl::reset();
    view_mode = view;
    swap_view();
    view_mode = 0;
    return actual_calls();
}

TEST(SetWorld, MakesTheWindowStateAndCallbacksInOrder) {
    recorded_gl::reset();
    // Lowered first, so that the 1 checked below can only come from set_world.
    changed = 0;
    set_world();
    const Calls calls = actual_calls();
    // The title is kept as text beside the numeric arguments, so the list below shows
    // glutCreateWindow with none and the title is checked by itself.
    const std::string title = recorded_gl::calls().at(1).text;
    // The display mode is the real window's (the render tests check it), so only its place here.
    const Calls expected = {
        {"glutInitDisplayMode", calls.at(0).second},
        {"glutCreateWindow", {}},
        {"glutReshapeWindow", {700, 700}},
        {"glutSetWindow", {7}},  // what the stand-in's glutCreateWindow returned
        {"glMatrixMode", {GL_PROJECTION}},
        {"glLoadIdentity", {}},
        {"gluPerspective", {90, 1, 0.1, 100}},
        {"glShadeModel", {GL_FLAT}},
        {"glPolygonMode", {GL_FRONT_AND_BACK, GL_FILL}},
        {"glMatrixMode", {GL_MODELVIEW}},
        {"glLoadIdentity", {}},
        {"glClearColor", {1, 1, 1, 1}},
        {"glDepthFunc", {GL_LESS}},
        {"glEnable", {GL_DEPTH_TEST}},
        {"glutKeyboardFunc", {}},
        {"glutMouseFunc", {}},
        {"glutMotionFunc", {}},
        {"glutDisplayFunc", {}},
        {"glutIdleFunc", {}}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(title, "Ostrel");
    EXPECT_EQ(changed, 1);

    // The registering calls are listed above without arguments, so the functions they installed
    // are compared here.
    const auto& callbacks = recorded_gl::callbacks();
    EXPECT_EQ(callbacks.keyboard, &keyboard);
    EXPECT_EQ(callbacks.mouse, &mousebutton);
    EXPECT_EQ(callbacks.motion, &mousemoved);
    EXPECT_EQ(callbacks.display, &display);
    EXPECT_EQ(callbacks.idle, &idle);
}

// Where a point of the eye frame lands in normalised device coordinates under the projection
// in force: x and y from -1 to 1 across the window, z -1 on the near plane and 1 on the far one.
Point device_point(const Point& eye) {
    // The matrix is column-major, so row r of column c is at c * 4 + r, and the point's fourth
    // coordinate is taken as 1. Dividing by clip[3] gives the perspective: in view 0 the point
    // (10, -10, -10) has clip x 10 and clip w 10, so it lands at x = 1, the window's right edge.
    const recorded_gl::Matrix& m = recorded_gl::projection();
    double clip[4];
    for (int row = 0; row < 4; ++row) {
        clip[row] = m[row] * eye[0] + m[4 + row] * eye[1] + m[8 + row] * eye[2] + m[12 + row];
    }
    return {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
}

// A point in the eye's frame and where the given view must put it. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct ProjectionCase {
    const char* name;
    int view;
    Point eye;
    Point device;
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName takes the test's
// name from it.
void PrintTo(const ProjectionCase& c, std::ostream* out) { *out << c.name; }

class Projection : public testing::TestWithParam<ProjectionCase> {};

TEST_P(Projection, PutsAnEyePointWhereItsViewShowsIt) {
    const ProjectionCase& c = GetParam();
    recorded_gl::reset();
    // Whatever stood before is replaced, not multiplied.
    glMatrixMode(GL_PROJECTION);
    glTranslatef(3, 4, 5);
    glMatrixMode(GL_MODELVIEW);
    view_mode = c.view;
    swap_view();
    view_mode = 0;
    // Depth is not linear between the planes. In view 2, with planes at 10 and 100, z = -50 gives
    // clip z (110 * 50 - 2000) / 90 = 350 / 9, and divided by w = 50 that is 7/9, though the point
    // is less than halfway from the near plane to the far one.
    expect_near(device_point(c.eye), c.device);
}

// 0 and 2 see the same 90-degree field, 0 from 0.1 on and 2 from 10 on; 1 shows x and y from
// -10 to 10 at any distance. All three end at 100.
INSTANTIATE_TEST_SUITE_P(
    Views, Projection,
    testing::Values(ProjectionCase{"perspective_edge", 0, {10, -10, -10}, {1, -1, 981.0 / 999}},
                    ProjectionCase{"perspective_near", 0, {0.1, 0, -0.1}, {1, 0, -1}},
                    ProjectionCase{"perspective_far", 0, {0, 100, -100}, {0, 1, 1}},
                    ProjectionCase{"orthographic_near", 1, {10, 0, -0.1}, {1, 0, -1}},
                    ProjectionCase{"orthographic_far", 1, {-10, 10, -100}, {-1, 1, 1}},
                    ProjectionCase{"far_near_plane_edge", 2, {10, -10, -10}, {1, -1, -1}},
                    ProjectionCase{"far_near_plane_far", 2, {5, 50, -100}, {0.05, 0.5, 1}},
                    ProjectionCase{"far_near_plane_middle", 2, {3, 4, -50}, {0.06, 0.08, 7.0 / 9}}),
    testing::PrintToStringParamName());

TEST(SwapView, EveryViewEndsWithFlatFillAndTheModelViewCurrentFromTheIdentity) {
    const Calls tail = {{"glShadeModel", {GL_FLAT}},
                        {"glPolygonMode", {GL_FRONT_AND_BACK, GL_FILL}},
                        {"glMatrixMode", {GL_MODELVIEW}},
                        {"glLoadIdentity", {}}};
    for (int view = 0; view < num_views; ++view) {
        recorded_gl::reset();
        glTranslatef(6, 7, 8);  // on the model-view matrix, which swap_view starts afresh
        view_mode = view;
        swap_view();
        view_mode = 0;
        const Calls calls = actual_calls();
        // Stops here if there are too few calls, since the next line steps back from the end by
        // the tail's length. Only the end is compared because the projection calls before it
        // differ from view to view.
        ASSERT_GE(calls.size(), tail.size()) << view;
        EXPECT_EQ(Calls(calls.end() - tail.size(), calls.end()), tail) << view;
        EXPECT_EQ(recorded_gl::modelview(), recorded_gl::identity()) << view;
    }
}

TEST(SwapView, EveryViewBelowNumViewsHasAProjectionAndNoOtherDoes) {
    for (int view = 0; view < num_views; ++view) {
        const auto calls = swap_view_calls(view);
        EXPECT_FALSE(calls.empty()) << view;
    }
    // The first number past the last view, a negative one and one far outside: for each of them
    // swap_view must leave GL untouched, so the projection in force stays.
    for (int view : {num_views, -1, 1000}) {
        recorded_gl::reset();
        view_mode = view;
        swap_view();
        EXPECT_TRUE(recorded_gl::calls().empty()) << view;
    }
    view_mode = 0;
}

// Scene 2 is a single box, so its frame has exactly 6 quads of 4 vertices, 24 in all. The order
// matters at both ends: the clear comes before any drawing, and the swap comes last.
TEST(Frame, DisplayClearsDrawsTheTopLevelPinsAndSwaps) {
    build_scene(2);
    recorded_gl::reset();
    display();
    const auto names = recorded_gl::names();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "glLoadIdentity");
    EXPECT_EQ(actual_calls()[1],
              (Calls::value_type{"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}}));
    EXPECT_EQ(names[2], "glLoadIdentity");
    EXPECT_EQ(names.back(), "glutSwapBuffers");
    EXPECT_EQ(calls_named("glVertex3f").size(), 24u);
    build_scene(0);
}

TEST(Frame, DrawGelsPlacesEachCountedPinFromTheIdentity) {
    CountingGel first, second, uncounted;
    // The six-number constructor takes the turns about Y, Z and X in that order, so 4, 5, 6 come
    // out below as 6 about X, 4 about Y and 5 about Z. The short one leaves all three at 0, and
    // the turns are still called. The third pin stands in the table but past number_of_pins, so it
    // must not be drawn.
    Pin a(1, 2, 3, 4, 5, 6, &first), b(7, 8, 9, &second), c(0, 0, 0, &uncounted);
    pins[0] = &a;
    pins[1] = &b;
    pins[2] = &c;
    number_of_pins = 2;
    recorded_gl::reset();
    glTranslatef(5, 5, 5);  // draw_gels starts from the identity whatever came before
    draw_gels();
    const Calls expected = {
        {"glTranslatef", {5, 5, 5}}, {"glLoadIdentity", {}},      {"glPushMatrix", {}},
        {"glTranslatef", {1, 2, 3}}, {"glRotatef", {6, 1, 0, 0}}, {"glRotatef", {4, 0, 1, 0}},
        {"glRotatef", {5, 0, 0, 1}}, {"glPopMatrix", {}},         {"glPushMatrix", {}},
        {"glTranslatef", {7, 8, 9}}, {"glRotatef", {0, 1, 0, 0}}, {"glRotatef", {0, 0, 1, 0}},
        {"glRotatef", {0, 0, 0, 1}}, {"glPopMatrix", {}},
    };
    EXPECT_EQ(actual_calls(), expected);
    EXPECT_EQ(first.draws, 1);
    EXPECT_EQ(second.draws, 1);
    EXPECT_EQ(uncounted.draws, 0);
    // The table holds addresses of this test's own locals, so slot 2 is emptied and the scene is
    // set up again before they go out of scope.
    pins[2] = nullptr;
    setup();
}

TEST(Frame, EmptyWorldOnlyClearsAndSwapsBesidesWhatIsDrawnOver) {
    // The count alone decides what is drawn, so the world is empty even with pins left in the
    // table.
    number_of_pins = 0;
    recorded_gl::reset();
    display();
    EXPECT_EQ(recorded_gl::names(),
              (std::vector<std::string>{"glLoadIdentity", "glClear", "glLoadIdentity",
                                        "glutSwapBuffers"}));

    // What a build draws over the scene comes after it, just before the swap.
    draw_over_scene = [] { glFlush(); };
    recorded_gl::reset();
    display();
    // Taken down at once, or the frames of later tests would carry the extra glFlush.
    draw_over_scene = nullptr;
    EXPECT_EQ(recorded_gl::names(),
              (std::vector<std::string>{"glLoadIdentity", "glClear", "glLoadIdentity", "glFlush",
                                        "glutSwapBuffers"}));
    setup();
}

// idle lowers the flag as it posts, so the second and third calls find nothing to do. Without
// that, every idle turn would ask for another frame.
TEST(RedrawFlag, IdlePostsOneRedisplayForARaisedFlag) {
    recorded_gl::reset();
    changed = 1;
    idle();
    EXPECT_EQ(changed, 0);
    idle();
    idle();
    EXPECT_EQ(recorded_gl::names(), std::vector<std::string>{"glutPostRedisplay"});
}

// The flag is lowered between events so that each one is seen to raise it by itself, whatever the
// button, for a press or a release, and even at a position outside the window.
TEST(RedrawFlag, MouseEventsRaiseItAndSeveralCostOneRedisplay) {
    recorded_gl::reset();
    changed = 0;
    mousebutton(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 20);
    EXPECT_EQ(changed, 1);
    changed = 0;
    mousebutton(GLUT_RIGHT_BUTTON, GLUT_UP, -5, 9999);
    EXPECT_EQ(changed, 1);
    changed = 0;
    mousemoved(3, 4);
    EXPECT_EQ(changed, 1);
    // Raises a flag that the move has already raised. It holds no count, so both events together
    // cost one redisplay.
    mousebutton(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 0);
    idle();
    idle();
    // The whole recording since the reset is this one call, so the mouse callbacks make no GL or
    // GLUT calls of their own, and drawing waits for the display callback.
    EXPECT_EQ(recorded_gl::names(), std::vector<std::string>{"glutPostRedisplay"});
    EXPECT_TRUE(calls_named("glVertex3f").empty());
}

}  // namespace
