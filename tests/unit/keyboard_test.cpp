// The key map, driven through the keyboard callback against the recording stand-in.
#include "shell/keyboard.h"

#include <unistd.h>

#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "helpers.h"
#include "scene/box.h"
#include "scene/pin.h"
#include "world/commands.h"
#include "world/scenes.h"
#include "world/world.h"

namespace {

// Collects what the keyboard writes to standard output while it lives.
class CapturedOutput {
public:
    CapturedOutput() : saved(std::cout.rdbuf(text.rdbuf())) {}
    ~CapturedOutput() { std::cout.rdbuf(saved); }
    std::string str() const { return text.str(); }

private:
    std::ostringstream text;
    std::streambuf* saved;
};

// Three top-level boxes with slot 1 selected, so that "next" and "previous" differ.
class ThreePins : public testing::Test {
protected:
    void SetUp() override {
        mode = 0;
        view_mode = 0;
        setup();
        for (int i = 0; i < 3; ++i) {
            gels[i] = std::make_unique<Box>(1, 1, 1);
            slots[i] = std::make_unique<Pin>(float(i), 0, -5, gels[i].get());
            pins[i] = slots[i].get();
        }
        number_of_pins = 3;
        select_next();
        recorded_gl::reset();
    }
    void TearDown() override {
        pins[2] = nullptr;
        mode = view_mode = 0;
        setup();
    }

    // What one key did to the world, in a word.
    std::string outcome_of(unsigned char key) {
        const float before[6] = {selected->get_x(),     selected->get_y(),   selected->get_z(),
                                 selected->get_pitch(), selected->get_yaw(), selected->get_roll()};
        Gel* first_gel = pins[0]->get_gel();
        Pin* was_selected = selected;
        CapturedOutput output;
        changed = 0;
        keyboard(key, 12, 34);
        EXPECT_EQ(changed, 1) << int(key);
        if (!output.str().empty()) {
            EXPECT_EQ(output.str(), std::string("the key stroke is: ") + char(key) + "\n");
            return "diagnostic";
        }
        if (mode != 0) return "next scene";
        if (view_mode != 0) return "next view";
        if (number_of_pins == 2) return "compose";
        if (pins[0]->get_gel() != first_gel) return "swap";
        if (cur_selected == 2) return "select next";
        if (cur_selected == 0) return "select previous";
        const float after[6] = {was_selected->get_x(),   was_selected->get_y(),
                                was_selected->get_z(),   was_selected->get_pitch(),
                                was_selected->get_yaw(), was_selected->get_roll()};
        const char* fields[6] = {"x", "y", "z", "pitch", "yaw", "roll"};
        for (int i = 0; i < 6; ++i) {
            if (after[i] != before[i]) {
                std::ostringstream out;
                out << fields[i] << (after[i] > before[i] ? " +" : " -")
                    << std::abs(after[i] - before[i]);
                return out.str();
            }
        }
        return "nothing";
    }

    std::unique_ptr<Gel> gels[3];
    std::unique_ptr<Pin> slots[3];
};

// What each key must do, as outcome_of names it, written apart from the Binding table so that a
// row that runs the wrong command, or a key moved to another row, fails; every other key code
// writes the diagnostic, and "q" is tested below. The words of each row are held to README.md's
// table by the key-table test.
const std::map<unsigned char, std::string> outcome_of_key = {
    {'n', "select next"}, {'N', "select previous"}, {'p', "select previous"},
    {'r', "roll +2.5"},   {'R', "roll -2.5"},       {'t', "pitch +2.5"},
    {'T', "pitch -2.5"},  {'y', "yaw +2.5"},        {'Y', "yaw -2.5"},
    {'s', "swap"},        {'c', "compose"},         {'v', "next view"},
    {'8', "y +0.5"},      {'2', "y -0.5"},          {'4', "x -0.5"},
    {'6', "x +0.5"},      {'+', "z +0.5"},          {'-', "z -0.5"},
    {'`', "next scene"},
};

TEST_F(ThreePins, EveryKeyCodeDoesWhatItMustOrWritesTheDiagnostic) {
    for (int code = 0; code < 256; ++code) {
        const unsigned char key = static_cast<unsigned char>(code);
        if (key == 'q') continue;  // below
        const auto row = outcome_of_key.find(key);
        const std::string expected = row != outcome_of_key.end() ? row->second : "diagnostic";
        EXPECT_EQ(outcome_of(key), expected) << "key code " << code;
        TearDown();
        SetUp();
    }
}

TEST(Keyboard, DiagnosticWritesTheRawByte) {
    const std::pair<unsigned char, std::string> cases[] = {
        {'Q', "the key stroke is: Q\n"},    {' ', "the key stroke is:  \n"},
        {'\r', "the key stroke is: \r\n"},  {'\t', "the key stroke is: \t\n"},
        {27, "the key stroke is: \x1b\n"},  {8, "the key stroke is: \b\n"},
        {233, "the key stroke is: \xe9\n"}, {0, std::string("the key stroke is: \0\n", 21)},
    };
    for (const auto& [key, line] : cases) {
        CapturedOutput output;
        keyboard(key, 0, 0);
        EXPECT_EQ(output.str(), line) << int(key);
    }
}

TEST(Keyboard, FiveSceneKeysComeBackToSceneZeroAfresh) {
    mode = 0;
    setup();
    for (unsigned char key : {'n', '+', '+', 'c'}) keyboard(key, 0, 0);
    const int modes[] = {1, 2, 3, 4, 0};
    for (int expected : modes) {
        changed = 0;
        keyboard('`', 0, 0);
        EXPECT_EQ(mode, expected);
        EXPECT_EQ(changed, 1);  // raised after the rebuild, which lowers it
        EXPECT_EQ(number_of_selected, 0);
    }
    EXPECT_EQ(number_of_pins, 2);
    EXPECT_EQ(pins[1]->get_z(), -15);
    EXPECT_EQ(dynamic_cast<Box&>(*pins[0]->get_gel()).get_face_count(1), 1);
}

TEST(Keyboard, ThreeViewKeysPassThroughEveryProjection) {
    view_mode = 0;
    recorded_gl::reset();
    for (int i = 0; i < 3; ++i) keyboard('v', 0, 0);
    std::vector<std::string> projections;
    for (const std::string& name : recorded_gl::names()) {
        if (name == "glOrtho" || name == "glFrustum" || name == "gluPerspective") {
            projections.push_back(name);
        }
    }
    EXPECT_EQ(projections, (std::vector<std::string>{"glOrtho", "glFrustum", "gluPerspective"}));
    EXPECT_EQ(view_mode, 0);
}

TEST(KeyboardDeathTest, QuitEndsTheProcessWithStatusZeroAndWritesNothing) {
    mode = 0;
    setup();
    // Standard output goes to standard error in the dying process, where the test sees it.
    EXPECT_EXIT(
        {
            std::cout.flush();
            dup2(STDERR_FILENO, STDOUT_FILENO);
            keyboard('q', 0, 0);
            std::cout << "not reached";
        },
        testing::ExitedWithCode(0), "^$");
}

}  // namespace
