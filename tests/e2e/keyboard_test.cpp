// The real program driven from the keyboard and the pointer through the X server.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "needs_display.h"
#include "viewer.h"

namespace {

// The real viewer, started and shown before each test.
class Driving : public NeedsDisplay {
protected:
    void SetUp() override {
        NeedsDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        viewer.emplace();
        ASSERT_TRUE(viewer->wait_for_window()) << viewer->errors();
    }

    // Sends a key that changes the picture and waits for the frame it brings.
    Picture press(const std::string& key) {
        const Picture before = viewer->capture();
        viewer->key(key);
        const Picture after = viewer->wait_for_change(before);
        EXPECT_FALSE(after == before) << "no new frame after " << key;
        return after;
    }

    std::optional<Viewer> viewer;
};

int count_not_white(const Picture& picture, const Rect& rect) {
    return (rect.x1 - rect.x0) * (rect.y1 - rect.y0) - picture.count(rect, white);
}

TEST_F(Driving, SelectingAndMovingTheTurnedBoxBringsItNearer) {
    const Rect left_half{0, 0, 350, 700};
    const int before = count_not_white(viewer->capture(), left_half);
    viewer->key("n");
    Picture picture;
    for (int i = 0; i < 6; ++i) picture = press("plus");
    EXPECT_GT(count_not_white(picture, left_half), before * 3 / 2);
}

TEST_F(Driving, GraveAccentCyclesTheFiveScenes) {
    Picture picture = press("grave");
    EXPECT_EQ(picture.mismatch({350, 350, 700, 700}, red), "") << "scene 1";
    picture = press("grave");
    EXPECT_GT(count_not_white(picture, {300, 300, 400, 400}), 5000) << "scene 2";
    picture = press("grave");
    EXPECT_GT(picture.count({350, 335, 460, 351}, black), 0) << "scene 3";
    EXPECT_EQ(picture.count({0, 0, 348, 700}, black), 0) << "scene 3";
    picture = press("grave");
    EXPECT_EQ(picture.mismatch({125, 400, 225, 460}, red), "") << "scene 4, the box's front";
    EXPECT_GT(picture.count({117, 350, 233, 400}, black), 0) << "scene 4, the label";
    picture = press("grave");
    EXPECT_EQ(picture.mismatch({352, 352, 385, 385}, yellow), "") << "scene 0";
}

TEST_F(Driving, VCyclesTheThreeProjections) {
    press("grave");
    Picture picture = press("v");
    EXPECT_EQ(picture.mismatch({350, 350, 385, 385}, red), "") << "orthographic";
    EXPECT_EQ(picture.mismatch({387, 387, 700, 700}, white), "") << "orthographic";
    picture = press("v");
    EXPECT_EQ(picture.mismatch({350, 350, 700, 700}, white), "") << "near plane at 10";
    picture = press("v");
    EXPECT_EQ(picture.mismatch({350, 350, 700, 700}, red), "") << "perspective";
}

TEST_F(Driving, ComposeHangsTheUnitBoxOnTheLargeBox) {
    Picture picture = press("grave");
    const Rect beside_large_box{20, 250, 120, 340};
    const int colours_before =
        picture.count(beside_large_box, blue) + picture.count(beside_large_box, yellow);
    viewer->key("n");
    picture = press("c");
    EXPECT_EQ(picture.mismatch({350, 350, 700, 700}, white), "") << "the eye's view is clear";
    EXPECT_GT(picture.count(beside_large_box, blue) + picture.count(beside_large_box, yellow),
              colours_before + 50);
}

TEST_F(Driving, UnassignedKeysWriteTheirLinesAndQuitEndsWithStatusZero) {
    for (const char* key : {"Q", "Escape", "space", "Left", "F1"}) viewer->key(key);
    press("grave");  // still running after Escape, and every key before has been handled
    EXPECT_TRUE(viewer->running());
    viewer->key("q");
    EXPECT_EQ(viewer->wait_for_exit(), 0);
    EXPECT_FALSE(viewer->signalled());
    EXPECT_EQ(viewer->output(),
              "the key stroke is: Q\nthe key stroke is: \x1b\nthe key stroke is:  \n");
}

// Each press, release and drag with a button held draws the unchanged picture again: the
// window is painted over before each, and only a frame drawn by the viewer brings the scene
// back. A drag is checked before its release, whose own frame might otherwise come late.
TEST_F(Driving, PointerButtonsAndDragsRedrawAndChangeNothing) {
    const Picture before = viewer->capture();
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"left press", [&] { viewer->button(1, true); }},
        {"left release", [&] { viewer->button(1, false); }},
        {"right press", [&] { viewer->button(3, true); }},
        {"right release", [&] { viewer->button(3, false); }},
        {"left press before a drag", [&] { viewer->button(1, true); }},
        {"drag", [&] { viewer->drag(120, -80); }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        viewer->paint_over();
        ASSERT_FALSE(viewer->capture() == before) << "the window was not painted over";
        action();
        EXPECT_TRUE(viewer->wait_for_picture(before) == before) << "no frame drawn again";
    }
    viewer->button(1, false);
    // Five scenes on, the picture is scene 0's as it was: the pointer changed nothing.
    for (int scene = 1; scene < 5; ++scene) press("grave");
    EXPECT_TRUE(press("grave") == before);
    EXPECT_TRUE(viewer->running());
}

TEST_F(Driving, ResizingStretchesThePicture) {
    // The large box's front was 105 pixels square; it becomes half as wide and as tall.
    const Rect front{201, 400, 225, 450};
    viewer->resize(350, 700);
    const Picture picture = viewer->wait_for([&](const Picture& p) {
        return p.width() == 350 && p.height() == 700 && p.mismatch(front, red).empty();
    });
    ASSERT_EQ(picture.width(), 350);
    EXPECT_EQ(picture.mismatch(front, red), "");
    int red_across = 0, red_down = 0;
    for (int x = 0; x < 350; ++x) red_across += same_colour(picture.at(x, 430), red);
    for (int y = 0; y < 700; ++y) red_down += same_colour(picture.at(210, y), red);
    EXPECT_NEAR(red_across * 2, red_down, 6);
}

TEST_F(Driving, ClosingTheWindowEndsTheProcessWithoutACrash) {
    viewer->close_window();
    EXPECT_GE(viewer->wait_for_exit(), 0);
    EXPECT_FALSE(viewer->signalled());
}

}  // namespace
