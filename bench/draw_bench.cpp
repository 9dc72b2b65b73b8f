// The drawing benchmarks, in the viewer's own 700 x 700 window on the X server, drawn by Mesa.
// frame/...: a scene-0 frame of the viewer's display() against the very same GL calls issued
// straight-line, the same without their flushes, and a frame that only clears and swaps.
// draw/FAMILY/COUNT: draw_gels() for worlds from about 10 to about 10,000 gels.
// Every timed frame ends with glFinish(), so its time includes the rendering.
#include <benchmark/benchmark.h>

#include <exception>
#include <iostream>
#include <string>

#include "render_window.h"
#include "scene/gl.h"
#include "scene_zero_calls.h"
#include "shell/frame.h"
#include "shell/window.h"
#include "statistics.h"
#include "world/scenes.h"
#include "world/world.h"
#include "worlds.h"

namespace {

bool gl_failed = false;

// A GL error means the figures are not for what was meant to be drawn.
void check_gl(benchmark::State& state) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    gl_failed = true;
    state.SkipWithError(("GL error " + std::to_string(error)).c_str());
}

void clear_and_swap() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

// The kinds of scene-0 frame, from the viewer's own down to the floor, each one thing less
// than the one before: the traversal, then the flushes, then the quads.
struct Frame {
    const char* name;
    void (*draw)();
    int calls;
};

void frame(benchmark::State& state, const Frame& kind) {
    mode = 0;
    setup();
    view_mode = 0;
    swap_view();
    for (auto _ : state) {
        kind.draw();
        glFinish();
    }
    state.counters["calls"] = kind.calls;
    state.counters["flushes"] = scene_zero_flush_count;
    check_gl(state);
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
    state.counters["gels"] = world.gels();
    state.counters["per_gel"] = benchmark::Counter(
        world.gels(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    check_gl(state);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    try {
        open_viewer_window();
    } catch (const std::exception& failure) {
        std::cerr << "draw_bench: " << failure.what() << "\n";
        return 1;
    }
    glViewport(0, 0, 700, 700);
    benchmark::AddCustomContext("renderer",
                                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    static const Frame frames[] = {
        {"viewer", display, scene_zero_call_count},
        {"same_calls", scene_zero_calls, scene_zero_call_count},
        {"without_flushes", scene_zero_calls_without_flushes,
         scene_zero_call_count - scene_zero_flush_count},
        {"clear_and_swap", clear_and_swap, 2},
    };
    for (const Frame& kind : frames) {
        with_spread(
            benchmark::RegisterBenchmark((std::string("frame/") + kind.name).c_str(), frame, kind))
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    for (const Shape& shape : shapes()) {
        const std::string name = "draw/" + shape.family + "/" + std::to_string(shape.count);
        benchmark::RegisterBenchmark(name.c_str(), draw, shape)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gl_failed ? 1 : 0;
}
