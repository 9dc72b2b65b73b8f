// Draw cost against scene size into a real window drawn by Mesa, and a scene-0 frame against a
// frame that only clears and swaps.
#include <GL/glut.h>

#include <cstdio>
#include <iostream>

#include "report.h"
#include "shell/frame.h"
#include "shell/window.h"
#include "window.h"
#include "world/scenes.h"
#include "world/world.h"
#include "worlds.h"

namespace {

bool failed = false;

// A GL error means the figures are not for what was meant to be drawn.
void check_gl(benchmark::State& state) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    failed = true;
    state.SkipWithError(("GL error " + std::to_string(error)).c_str());
}

void draw(benchmark::State& state, const Shape& shape) {
    const World world(levels_of(shape));
    world.install();
    for (auto _ : state) {
        // Each frame starts from cleared buffers, as in the program; the clear is the floor's.
        state.PauseTiming();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        state.ResumeTiming();
        draw_gels();
        glFinish();
    }
    count_gels(state, world.gels());
    check_gl(state);
}

void scene_zero_frame(benchmark::State& state) {
    mode = 0;
    setup();
    view_mode = 0;
    swap_view();
    for (auto _ : state) {
        display();
        glFinish();
    }
    check_gl(state);
}

void floor_frame(benchmark::State& state) {
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
        glFinish();
    }
    check_gl(state);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    open_window();
    register_draws(draw);
    const int repetitions = 15;
    for (auto* frame : {benchmark::RegisterBenchmark("frame/scene-0", scene_zero_frame),
                        benchmark::RegisterBenchmark("frame/floor", floor_frame)}) {
        frame->Unit(benchmark::kMicrosecond)
            ->MinTime(0.1)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true);
    }
    const std::vector<Result> results = run_benchmarks();
    if (failed) return 1;

    std::cout << "### Into a real window\n\n"
                 "The same `draw_gels()` into the viewer's 700 x 700 window on the X server, "
                 "drawn by "
              << reinterpret_cast<const char*>(glGetString(GL_RENDERER))
              << ", with `glFinish()` closing each frame so the time includes the rendering. "
                 "The clear before each frame is left out of the time. Every box ends with a "
                 "`glFlush()` of its own, which hands what was drawn so far to the renderer's "
                 "threads; in a chain the boxes end one after another with nothing new drawn "
                 "between their flushes, which is why chains cost less per gel than the other "
                 "shapes.\n\n";
    print_draw_table(results);

    const double scene = median_of(results, "frame/scene-0");
    const double floor = median_of(results, "frame/floor");
    if (scene == 0 || floor == 0) return 0;
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f", scene / floor);
    std::cout << "\n## A frame against the floor\n\n"
                 "The median of "
              << repetitions
              << " repetitions of the time of one frame, in the same window: "
                 "`display()` of scene 0 then `glFinish()`, against a frame that only clears, "
                 "swaps and finishes.\n\n"
                 "| frame | median |\n|---|---:|\n| scene 0 | "
              << format_duration(scene) << " |\n| clear and swap | " << format_duration(floor)
              << " |\n\nA scene-0 frame costs **" << ratio
              << " times** the floor: the part above 1 is what drawing the scene's boxes adds "
                 "to clearing and showing the window.\n\n";
    return 0;
}
