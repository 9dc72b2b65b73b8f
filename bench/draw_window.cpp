// Draw cost against scene size into a real window drawn by Mesa, and a scene-0 frame against a
// frame that only clears and swaps.
#include <GL/glut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <vector>

#include "render_window.h"
#include "report.h"
#include "shell/frame.h"
#include "shell/window.h"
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

void scene_zero_frame() {
    display();
    glFinish();
}

void floor_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
}

double nanoseconds_of(void (*frame)()) {
    const auto begin = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin)
        .count();
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Frames of scene 0 and of the floor in turn, so whatever else the machine does falls on both.
void frame_against_floor() {
    const int warm_up = 20, frames = 500;
    mode = 0;
    setup();
    view_mode = 0;
    swap_view();
    std::vector<double> scene, floor;
    for (int i = 0; i < warm_up + frames; ++i) {
        const double scene_time = nanoseconds_of(scene_zero_frame);
        const double floor_time = nanoseconds_of(floor_frame);
        if (i < warm_up) continue;
        scene.push_back(scene_time);
        floor.push_back(floor_time);
    }
    if (glGetError() != GL_NO_ERROR) {
        std::cerr << "a GL error in the frames of scene 0\n";
        std::exit(1);
    }
    const double ratio = median(scene) / median(floor);
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.2f", ratio);
    std::cout << "\n## A frame against the floor\n\n"
                 "The median time of "
              << frames
              << " frames of each kind, taken in turn in the same window: `display()` of scene "
                 "0 then `glFinish()`, against a frame that only clears, swaps and finishes.\n\n"
                 "| frame | median |\n|---|---:|\n| scene 0 | "
              << format_duration(median(scene)) << " |\n| clear and swap | "
              << format_duration(median(floor)) << " |\n\nA scene-0 frame takes **" << printed
              << " times** as long as the floor";
    if (ratio >= 1) {
        std::cout << ": the part above 1 is what drawing the scene's boxes adds to clearing "
                     "and showing the window.\n\n";
    } else {
        std::cout << ". Below 1 means the drawing is lost in how much clearing and swapping "
                     "vary on this machine.\n\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    try {
        open_viewer_window();
    } catch (const std::exception& failure) {
        std::cerr << "draw_window: " << failure.what() << "\n";
        return 1;
    }
    glViewport(0, 0, 700, 700);
    register_draws(draw);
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

    frame_against_floor();
    return 0;
}
