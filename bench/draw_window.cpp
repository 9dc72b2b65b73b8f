// Draw cost against scene size into a real window drawn by Mesa.
#include <exception>
#include <iostream>

#include "data_file.h"
#include "render_window.h"
#include "report.h"
#include "scene/gl.h"
#include "shell/frame.h"
#include "worlds.h"

namespace {

// Carries a GL error from a benchmark to main(), since SkipWithError() marks only the one
// benchmark that met it.
bool failed = false;

// A GL error means the figures are not for what was meant to be drawn.
void check_gl(benchmark::State& state) {
    // GL keeps an error until it is read, so one check after the loop covers all the frames of a
    // shape without adding a call to the timed part.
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
        // Waits for the clear while the clock is still stopped; otherwise its rendering could run
        // on into the timed part.
        glFinish();
        state.ResumeTiming();
        draw_gels();
        // Inside the timed part on purpose: GL calls may return before their work is done, and
        // without this wait the rendering would be missing from the figure.
        glFinish();
    }
    count_gels(state, world.gels());
    check_gl(state);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string data = data_directory(argc, argv);
    try {
        // The window brings the GL context, so this comes before every GL call, the benchmarks'
        // included.
        open_viewer_window();
    } catch (const std::exception& failure) {
        std::cerr << "draw_window: " << failure.what() << "\n";
        return 1;
    }
    glViewport(0, 0, 700, 700);
    register_draws(draw);
    const std::vector<Result> results = run_benchmarks();
    // Leaves before the data file and the Markdown are written, so figures from a run with a GL
    // error reach neither.
    if (failed) return 1;
    write_per_gel_data(results, data + "/per-gel-window.dat");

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
    std::cout << "\n![Microseconds per gel against the gels drawn, for the three shapes of world, "
                 "into a real window](per-gel-window.svg)\n\n";
    return 0;
}
