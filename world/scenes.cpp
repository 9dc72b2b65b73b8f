// The preset scenes as a table, and the builder that turns a row of it into a gel and its pin.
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

// One pin and the gel it carries: a box of the given sizes, or the label when `text` is set.
// A pin with a host hangs on the listed faces (0 ends the list) of the box made in row `host`;
// every other pin goes into the next free slot.
struct Row {
    bool text;
    float width, height, depth;
    float x, y, z, pitch, yaw, roll;
    int host;
    int faces[Box::faces];
};

constexpr int top_level = -1;

// Scenes 0 to 4; each row: text, width, height, depth, x, y, z, pitch, yaw, roll, host, faces.
const std::vector<Row> scenes[] = {
    {
        {false, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, {1, 2, 3, 4, 5, 6}},
        {false, 3, 3, 3, 0, 0, -10, 0, 0, 0, top_level, {}},
        {false, 2, 2, 2, -10, 0, -15, 30, 30, 90, top_level, {}},
    },
    {
        {false, 3, 3, 3, -10, 0, -15, 30, 30, 90, top_level, {}},
        {false, 1, 1, 1, 0, 0, -0.3f, 0, 0, 0, top_level, {}},
    },
    {
        {false, 5, 5, 5, 0, 0, -15, 45, 45, 0, top_level, {}},
    },
    {
        {true, 0, 0, 0, 0, 0, -15, 0, 0, 0, top_level, {}},
    },
    {
        {false, 5, 5, 5, -10, 0, -15, 0, 0, 0, top_level, {}},
        {true, 0, 0, 0, 0, -5.1f, 1, 180, 0, -90, 0, {1}},
    },
};

// The scene owns what it makes; the pin table and the face lists only refer to it.
std::vector<std::unique_ptr<Gel>> scene_gels;
std::vector<std::unique_ptr<Pin>> scene_pins;

}  // namespace

const int num_modes = static_cast<int>(std::size(scenes));

void setup() {
    reset_world();
    scene_pins.clear();
    scene_gels.clear();
    if (mode < 0 || mode >= num_modes) return;

    const std::vector<Row>& rows = scenes[mode];
    for (const Row& row : rows) {
        if (row.text) {
            scene_gels.push_back(std::make_unique<Text>(label));
        } else {
            scene_gels.push_back(std::make_unique<Box>(row.width, row.height, row.depth));
        }
        scene_pins.push_back(std::make_unique<Pin>(row.x, row.y, row.z, row.pitch, row.yaw,
                                                   row.roll, scene_gels.back().get()));
        if (row.host == top_level) {
            pins[number_of_pins] = scene_pins.back().get();
            ++number_of_pins;
        }
    }
    // Hang the pins on their hosts once every gel of the scene exists.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].host == top_level) continue;
        for (int face : rows[i].faces) {
            if (face == 0) break;
            scene_gels[rows[i].host]->add_to_face(scene_pins[i].get(), face);
        }
    }
}
