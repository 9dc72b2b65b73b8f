// The preset scenes, each built by the calls that make its gels and pins, in the order they run.
#include "world/scenes.h"

#include <iterator>
#include <memory>
#include <vector>

#include "scene/box.h"
#include "scene/pin.h"
#include "scene/text.h"
#include "world/world.h"

namespace {

constexpr char label[] = "This is Text";

// The scene owns what it makes; the pin table and the face lists only refer to it.
std::vector<std::unique_ptr<Gel>> scene_gels;
std::vector<std::unique_ptr<Pin>> scene_pins;

Gel* make_box(float width, float height, float depth) {
    return scene_gels.emplace_back(std::make_unique<Box>(width, height, depth)).get();
}

Gel* make_label() { return scene_gels.emplace_back(std::make_unique<Text>(label)).get(); }

Pin* make_pin(float x, float y, float z, Gel* gel) {
    return scene_pins.emplace_back(std::make_unique<Pin>(x, y, z, gel)).get();
}

Pin* make_pin(float x, float y, float z, float pitch, float yaw, float roll, Gel* gel) {
    return scene_pins.emplace_back(std::make_unique<Pin>(x, y, z, pitch, yaw, roll, gel)).get();
}

void put_in_next_slot(Pin* pin) {
    pins[number_of_pins] = pin;
    ++number_of_pins;
}

// A unit box hung on all six faces of a large box, and a turned box beside it.
void scene_0() {
    Pin* unit = make_pin(0, 0, 0, make_box(1, 1, 1));
    Gel* large = make_box(3, 3, 3);
    for (int face = 1; face <= Box::faces; ++face) large->add_to_face(unit, face);
    put_in_next_slot(make_pin(0, 0, -10, large));
    put_in_next_slot(make_pin(-10, 0, -15, 30, 30, 90, make_box(2, 2, 2)));
}

// A turned box, and a unit box just in front of the eye.
void scene_1() {
    put_in_next_slot(make_pin(-10, 0, -15, 30, 30, 90, make_box(3, 3, 3)));
    put_in_next_slot(make_pin(0, 0, -0.3f, make_box(1, 1, 1)));
}

// One large turned box.
void scene_2() { put_in_next_slot(make_pin(0, 0, -15, 45, 45, 0, make_box(5, 5, 5))); }

// The label alone.
void scene_3() { put_in_next_slot(make_pin(0, 0, -15, make_label())); }

// The label hung on the top face of a box, upright in front of its front face.
void scene_4() {
    Gel* box = make_box(5, 5, 5);
    put_in_next_slot(make_pin(-10, 0, -15, box));
    box->add_to_face(make_pin(0, -5.1f, 1, 180, 0, -90, make_label()), 1);
}

void (*const scenes[])() = {scene_0, scene_1, scene_2, scene_3, scene_4};

}  // namespace

const int num_modes = static_cast<int>(std::size(scenes));

void setup() {
    reset_world();
    scene_pins.clear();
    scene_gels.clear();
    if (mode < 0 || mode >= num_modes) return;
    scenes[mode]();
}
