// The window set-up, the projections and the frame loop, against the recording stand-in.
#include <GL/glut.h>

#include "helpers.h"
#include "scene/pin.h"
#include "shell/frame.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/window.h"
#include "world/scenes.h"
#include "world/world.h"

namespace {

using Args = std::vector<double>;
using Expected = std::vector<std::pair<std::string, Args>>;

Expected actual_calls() {
    Expected out;
    for (const auto& call : recorded_gl::calls()) out.emplace_back(call.name, call.args);
    return out;
}

Expected projection_calls(const std::pair<std::string, Args>& projection) {
    return {{"glMatrixMode", {GL_PROJECTION}},
            {"glLoadIdentity", {}},
            projection,
            {"glShadeModel", {GL_FLAT}},
            {"glPolygonMode", {GL_FRONT_AND_BACK, GL_FILL}},
            {"glMatrixMode", {GL_MODELVIEW}},
            {"glLoadIdentity", {}}};
}

const std::pair<std::string, Args> perspective = {"gluPerspective", {90, 1, 0.1, 100}};

TEST(SetWorld, MakesTheWindowStateAndCallbacksInOrder) {
    recorded_gl::reset();
    changed = 0;
    set_world();
    Expected expected = {{"glutInitDisplayMode", {18}},
                         {"glutCreateWindow", {}},
                         {"glutReshapeWindow", {700, 700}},
                         {"glutSetWindow", {7}}};
    for (const auto& call : projection_calls(perspective)) expected.push_back(call);
    const Expected rest = {{"glClearColor", {1, 1, 1, 1}}, {"glDepthFunc", {GL_LESS}},
                           {"glEnable", {GL_DEPTH_TEST}},  {"glutKeyboardFunc", {}},
                           {"glutMouseFunc", {}},          {"glutMotionFunc", {}},
                           {"glutDisplayFunc", {}},        {"glutIdleFunc", {}}};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(actual_calls(), expected);
    EXPECT_EQ(recorded_gl::calls()[1].text, "Ostrel");
    EXPECT_EQ(changed, 1);

    const auto& callbacks = recorded_gl::callbacks();
    EXPECT_EQ(callbacks.keyboard, &keyboard);
    EXPECT_EQ(callbacks.mouse, &mousebutton);
    EXPECT_EQ(callbacks.motion, &mousemoved);
    EXPECT_EQ(callbacks.display, &display);
    EXPECT_EQ(callbacks.idle, &idle);
}

TEST(SwapView, AppliesTheProjectionOfViewMode) {
    const std::pair<std::string, Args> table[] = {
        perspective,
        {"glOrtho", {-10, 10, -10, 10, 0.1, 100}},
        {"glFrustum", {-10, 10, -10, 10, 10, 100}},
    };
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE(view);
        recorded_gl::reset();
        view_mode = view;
        swap_view();
        EXPECT_EQ(actual_calls(), projection_calls(table[view]));
    }
    view_mode = 0;
}

TEST(SwapView, IgnoresAnyOtherViewMode) {
    for (int view : {3, -1, 1000}) {
        recorded_gl::reset();
        view_mode = view;
        swap_view();
        EXPECT_TRUE(recorded_gl::calls().empty()) << view;
    }
    view_mode = 0;
}

TEST(Frame, DisplayClearsDrawsTheTopLevelPinsAndSwaps) {
    mode = 2;
    setup();
    recorded_gl::reset();
    display();
    const auto names = recorded_gl::names();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "glLoadIdentity");
    EXPECT_EQ(actual_calls()[1], (std::pair<std::string, Args>{
                                     "glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}}));
    EXPECT_EQ(names[2], "glLoadIdentity");
    EXPECT_EQ(names.back(), "glutSwapBuffers");
    EXPECT_EQ(calls_named("glVertex3f").size(), 24u);
    mode = 0;
    setup();
}

TEST(Frame, DrawGelsPlacesEachCountedPinFromTheIdentity) {
    CountingGel first, second, uncounted;
    Pin a(1, 2, 3, 4, 5, 6, &first), b(7, 8, 9, &second), c(0, 0, 0, &uncounted);
    pins[0] = &a;
    pins[1] = &b;
    pins[2] = &c;
    number_of_pins = 2;
    recorded_gl::reset();
    glTranslatef(5, 5, 5);  // draw_gels starts from the identity whatever came before
    draw_gels();
    const Expected expected = {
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
    pins[2] = nullptr;
    setup();
}

TEST(Frame, EmptyWorldOnlyClearsAndSwaps) {
    number_of_pins = 0;
    recorded_gl::reset();
    display();
    EXPECT_EQ(recorded_gl::names(),
              (std::vector<std::string>{"glLoadIdentity", "glClear", "glLoadIdentity",
                                        "glutSwapBuffers"}));
    setup();
}

TEST(RedrawFlag, IdlePostsOneRedisplayForARaisedFlag) {
    recorded_gl::reset();
    changed = 1;
    idle();
    EXPECT_EQ(changed, 0);
    idle();
    idle();
    EXPECT_EQ(recorded_gl::names(), std::vector<std::string>{"glutPostRedisplay"});
}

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
    mousebutton(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 0);
    idle();
    idle();
    EXPECT_EQ(recorded_gl::names(), std::vector<std::string>{"glutPostRedisplay"});
    EXPECT_TRUE(calls_named("glVertex3f").empty());
}

}  // namespace
