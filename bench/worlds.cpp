// Building the benchmark worlds out of the real Box and Pin.
#include "worlds.h"

#include "world/world.h"

namespace {

// At a step of 3 a face takes 10 x 10 boxes, hence the 600 of the largest flat world on six faces.
const float big_size = 30;
const int chain_depth = 10;

}  // namespace

World::World(const std::vector<Level>& levels) {
    boxes.push_back(std::make_unique<Box>(big_size, big_size, big_size));
    // Turned a little, so three of its faces and what hangs on them face the eye.
    placements.push_back(std::make_unique<Pin>(-12, 12, -25, 20, 20, 10, boxes.back().get()));
    hang(*boxes.back(), levels, 0);
}

World::~World() { reset_world(); }

void World::hang(Box& host, const std::vector<Level>& levels, size_t depth) {
    if (depth == levels.size()) return;
    const Level& level = levels[depth];
    // Rounded up, then laid in the smallest square grid that holds them: 100 boxes make 17 a face
    // and 5 columns.
    const int per_face = (level.per_box + Box::faces - 1) / Box::faces;
    int columns = 1;
    while (columns * columns < per_face) ++columns;
    for (int i = 0; i < level.per_box; ++i) {
        // Faces count from 1 and places from 0, so box 7 goes to face 2, place 1.
        const int face = i % Box::faces + 1, place = i / Box::faces;
        boxes.push_back(std::make_unique<Box>(level.size, level.size, level.size));
        // The reference outlives growth of the vector during the recursion, since each box has its
        // own allocation.
        Box& box = *boxes.back();
        // In a face frame the face runs from the origin towards -X and -Y.
        placements.push_back(
            std::make_unique<Pin>(-static_cast<float>(place % columns) * level.step,
                                  -static_cast<float>(place / columns) * level.step, 0, &box));
        host.add_to_face(placements.back().get(), face);
        hang(box, levels, depth + 1);
    }
}

// The table gets a plain pointer, so the world must live as long as it is drawn.
void World::install() const {
    reset_world();
    pins[0] = placements.front().get();
    number_of_pins = 1;
}

std::vector<Level> levels_of(const Shape& shape) {
    if (shape.family == "flat") return {{shape.count, 1, 3}};
    if (shape.family == "nested") {
        // Below the top level each box carries one more, so 600 chains make 6,001 gels.
        std::vector<Level> levels(chain_depth, Level{1, 1, 0});
        levels[0] = {shape.count, 1, 3};
        return levels;
    }
    // Any other family name lands here. The 99 small boxes need 5 columns a face, and 5 * 0.6 just
    // fills a side of 3.
    return {{shape.count, 3, 6}, {99, 0.5f, 0.6f}};
}

// The report relies on this order: families together, counts rising.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"flat", 10},       {"flat", 30},     {"flat", 100},     {"flat", 300},
        {"flat", 600},      {"nested", 1},    {"nested", 3},     {"nested", 10},
        {"nested", 30},     {"nested", 100},  {"nested", 300},   {"nested", 600},
        {"two-level", 1},   {"two-level", 3}, {"two-level", 10}, {"two-level", 30},
        {"two-level", 100},
    };
    return all;
}
