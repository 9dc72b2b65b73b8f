// Worlds built for the drawing benchmarks: one top-level pin whose big box carries every other
// gel, as levels of boxes on faces, so any number of gels fits the fixed pin table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/box.h"
#include "scene/pin.h"

// Every box of one level carries `per_box` boxes of the next on its faces, dealt round the six
// faces in turn and laid out `step` apart on each; the boxes of the level are `size` on a side.
struct Level {
    int per_box;
    float size;
    float step;
};

// The shapes measured: the name of a family and how many boxes its top level carries.
struct Shape {
    std::string family;
    int count;
};

class World {
public:
    explicit World(const std::vector<Level>& levels);
    // Empties the pin table, which may still point into this world.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Slot 0 of the pin table gets this world's top-level pin, and the only one.
    void install() const;
    // Every box drawn, the big one included.
    int gels() const { return static_cast<int>(boxes.size()); }

private:
    void hang(Box& host, const std::vector<Level>& levels, size_t depth);

    std::vector<std::unique_ptr<Box>> boxes;
    std::vector<std::unique_ptr<Pin>> placements;
};

// flat: `count` boxes on the faces of the big one, at most 600.
// nested: `count` chains hang on the big box, each a box on a face of a box ... ten deep.
// two-level: `count` boxes on the big one, each carrying 99 small ones.
std::vector<Level> levels_of(const Shape& shape);

// From about 10 to about 10,000 gels.
const std::vector<Shape>& shapes();
