// Draw cost against scene size, linked against the recording stand-in with its logs off: what
// the traversal itself costs on the CPU, with a GL that only keeps the matrix stacks.
#include <iostream>

#include "data_file.h"
#include "recorded_gl.h"
#include "report.h"
#include "shell/frame.h"
#include "worlds.h"

namespace {

// Called for each registered shape. Building and installing the world happen before the loop, so
// the figure holds only draw_gels().
void draw(benchmark::State& state, const Shape& shape) {
    const World world(levels_of(shape));
    world.install();
    recorded_gl::reset();
    // With the logs on, each frame would add its calls to them, so memory would grow with the
    // iteration count and the logging would be timed with the traversal.
    recorded_gl::set_recording(false);
    for (auto _ : state) draw_gels();
    count_gels(state, world.gels());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize() has to come first: it removes the benchmark flags from argc, and
    // data_directory() accepts exactly one remaining argument.
    const std::string data = data_directory(argc, argv);
    register_draws(draw);
    const std::vector<Result> results = run_benchmarks();
    // Written before any Markdown is printed: write_data() ends the program on failure, so an
    // unwritable directory leaves no half page on standard output.
    write_per_gel_data(results, data + "/per-gel-recorded.dat");

    // Only the Markdown goes to standard output. It opens the section on draw cost, under which
    // draw_window prints its own subsection.
    std::cout << "## Draw cost against scene size\n\n"
                 "Every frame draws the whole world again, in immediate mode. These worlds are "
                 "built for the measure out of the real `Box` and `Pin`: one top-level pin holds "
                 "a box 30 units on a side that carries all the others, in one of three shapes. "
                 "*flat*: unit boxes straight on its six faces, up to 600 (100 a face). "
                 "*nested*: chains ten boxes deep, each box on the top face of the one before, "
                 "hanging from its faces. *two-level*: boxes on its faces that carry 99 small "
                 "boxes each, up to 10,000 in all. `draw_gels()` places the top-level pin and "
                 "`Box::draw_self` recurses through the faces. Each figure is the median of "
                 "three repetitions; *per gel* is the frame's time over the boxes drawn, the "
                 "big one included.\n\n"
                 "### Against the recording stand-in\n\n"
                 "Linked against the recording stand-in for GL with its logs switched off: the "
                 "CPU cost of the traversal and of the stand-in's matrix arithmetic for each "
                 "call, with no pixels. One frame is one `draw_gels()`.\n\n";
    print_draw_table(results);
    std::cout << "\n![Microseconds per gel against the gels drawn, for the three shapes of world, "
                 "against the recording stand-in](per-gel-recorded.svg)\n\n";
    return 0;
}
