// Where a scene-0 frame's time goes: the viewer's display() against the very same GL calls
// issued straight-line, the same calls without their flushes, and a frame that only clears and
// swaps, taken in turn in the viewer's window.
#include <chrono>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data_file.h"
#include "figures.h"
#include "render_window.h"
#include "report.h"
#include "scene/gl.h"
#include "scene_zero_calls.h"
#include "shell/frame.h"
#include "shell/window.h"
#include "world/scenes.h"
#include "world/world.h"

namespace {

// 3 runs of 600 frames give 1800 timed frames of each kind. The warm-up is 20 rounds of all four
// kinds, 80 frames whose times are dropped.
const int run_count = 3, frames_per_run = 600, warm_up = 20;

// The floor: its two calls are the 2 in the table of call counts in main().
void clear_and_swap() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

// The kinds of frame, from the viewer's own down to the floor, each one less than the one
// before: the traversal, then the flushes, then the quads.
enum { viewer, same_calls, without_flushes, floor_frame, kind_count };
// Indexed by the enum above, as are the tables of steps, names and calls in main(). A new or moved
// kind has to change in all of them.
void (*const draws[kind_count])() = {display, scene_zero_calls, scene_zero_calls_without_flushes,
                                     clear_and_swap};

// Times one frame from its first call until the renderer is done. Without glFinish() inside the
// measure, work left over from one kind would be charged to the next, as the kinds alternate. The
// steady clock is not moved by changes to the system time.
double nanoseconds_of(void (*draw)()) {
    const auto begin = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin)
        .count();
}

// The frame times of each kind, run by run; the kinds take turns frame by frame, so whatever
// else the machine does falls on all of them alike.
struct Samples {
    // Every time is kept twice: in its run, to show how far the runs agree, and in the pool of all
    // runs, which gives the reported medians and quartiles.
    std::vector<double> runs[kind_count][run_count];
    std::vector<double> all[kind_count];
};

Samples take_frames() {
    Samples samples;
    for (int i = 0; i < warm_up; ++i) {
        // The returned times are ignored, so the cost of the first frames stays out of the
        // samples.
        for (auto draw : draws) nanoseconds_of(draw);
    }
    for (int run = 0; run < run_count; ++run) {
        for (int i = 0; i < frames_per_run; ++i) {
            // The kinds have to be the innermost loop to alternate; with the frames innermost, a
            // slow spell of the machine could fall on one kind alone.
            for (int kind = 0; kind < kind_count; ++kind) {
                const double time = nanoseconds_of(draws[kind]);
                samples.runs[kind][run].push_back(time);
                samples.all[kind].push_back(time);
            }
        }
    }
    return samples;
}

// "**1.01 times** as long as THAN (1.00, 1.01 and 1.02 in the 3 runs)": the ratio of the
// medians of two kinds over all runs, then run by run.
std::string ratio(const Samples& samples, int slower, int quicker, const std::string& than) {
    // The leading figure divides the medians of the pooled samples and is not an average of the
    // run ratios. With medians of 2.02 ms and 2.00 ms it reads 1.01. median() sorts a copy, so the
    // samples stay in the order taken.
    std::string text = "**" +
                       printed("%.2f", median(samples.all[slower]) / median(samples.all[quicker])) +
                       " times** as long as " + than + " (";
    for (int run = 0; run < run_count; ++run) {
        // With 3 runs, run 1 gets a comma (2 < 3) and run 2 gets "and" (3 < 3 fails), which gives
        // "1.00, 1.01 and 1.02".
        if (run > 0) text += run + 1 < run_count ? ", " : " and ";
        text +=
            printed("%.2f", median(samples.runs[slower][run]) / median(samples.runs[quicker][run]));
    }
    return text + " in the " + std::to_string(run_count) + " runs)";
}

// Whether the first kind is the slower in every run, the quicker in every run, or neither.
int direction(const Samples& samples, int a, int b) {
    int slower = 0;
    for (int run = 0; run < run_count; ++run) {
        // Strictly greater, so a run with equal medians does not count as slower.
        if (median(samples.runs[a][run]) > median(samples.runs[b][run])) ++slower;
    }
    // With 3 runs, a count of 3 gives 1, a count of 0 gives -1, and 1 or 2 gives 0, meaning the
    // runs disagree.
    return slower == run_count ? 1 : slower == 0 ? -1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // There is no Google Benchmark here to take flags out, so the directory has to be the only
    // argument.
    const std::string data = data_directory(argc, argv);
    try {
        open_viewer_window();
    } catch (const std::exception& failure) {
        std::cerr << "frame_floor: " << failure.what() << "\n";
        return 1;
    }
    glViewport(0, 0, 700, 700);
    // setup() and swap_view() take no arguments: the scene and the projection are picked through
    // these globals, so each is set before its call.
    mode = 0;
    setup();
    view_mode = 0;
    swap_view();
    const Samples samples = take_frames();
    // One check serves for all the frames, warm-up included, because GL holds an error until it is
    // read. Nothing has been written or printed yet, so a failed run leaves no figures behind.
    if (glGetError() != GL_NO_ERROR) {
        std::cerr << "frame_floor: a GL error in the frames\n";
        return 1;
    }

    double medians[kind_count];
    for (int kind = 0; kind < kind_count; ++kind) medians[kind] = median(samples.all[kind]);
    // Each kind lacks one thing the kind before has, so neighbouring medians differ by that
    // thing's cost. Medians of 2.00, 1.95, 1.40 and 1.00 ms give 0.05 for the traversal, 0.55 for
    // the flushes and 0.40 for the quads; with the floor they add up to 2.00 again. Noise can make
    // a small difference negative.
    const double traversal = medians[viewer] - medians[same_calls];
    const double flushes = medians[same_calls] - medians[without_flushes];
    const double quads = medians[without_flushes] - medians[floor_frame];
    const std::string flush_count = std::to_string(scene_zero_flush_count);
    // Within 5% of the frame, the traversal is told as next to nothing.
    const bool next_to_nothing = traversal < 0.05 * medians[viewer];

    // Left to right in the plot: the floor, then each step that makes it the viewer's frame.
    const std::string steps[kind_count] = {"+ traversal", "+ " + flush_count + " flushes",
                                           "+ quads", "clear and swap"};
    std::ostringstream plot;
    // Counts down because the enum runs from the viewer to the floor and the plot the other way.
    // The labels are indexed by kind, so they stay with their figures.
    for (int kind = kind_count - 1; kind >= 0; --kind) {
        // One row a kind, separated by tabs: label, median and the two quartiles, turned from
        // nanoseconds into milliseconds.
        plot << steps[kind] << "\t" << medians[kind] / 1e6 << "\t"
             << quantile(samples.all[kind], 0.25) / 1e6 << "\t"
             << quantile(samples.all[kind], 0.75) / 1e6 << "\n";
    }
    // Replaces the file of an earlier run, unlike the summary at the end, which is appended.
    write_data(data + "/frame-breakdown.dat", plot.str());

    const char* const names[kind_count] = {"`display()` of scene 0",
                                           "the same calls, straight-line",
                                           "the same without the flushes", "clear and swap"};
    // The first two kinds make the same number of calls; the third is short by exactly the
    // flushes.
    const int calls[kind_count] = {scene_zero_call_count, scene_zero_call_count,
                                   scene_zero_call_count - scene_zero_flush_count, 2};
    std::cout << "## Where a frame's time goes\n\n"
                 "Four kinds of frame, taken in turn in the viewer's 700 x 700 window, each "
                 "closed by `glFinish()` so its time includes the rendering: "
              << run_count << " runs of " << frames_per_run << " frames of each kind, after "
              << warm_up
              << " untimed rounds.\n\n"
                 "- `display()` of scene 0 in the first projection: the viewer's own frame.\n"
                 "- *The same calls*: the "
              << scene_zero_call_count
              << " GL and GLUT calls that one scene-0 `display()` makes, from the first "
                 "`glLoadIdentity()` to `glutSwapBuffers()`, recorded through the recording "
                 "stand-in when the benchmark is built and compiled in as straight-line code: no "
                 "pins, boxes, loops or virtual calls, so it follows the drawing code.\n"
                 "- *Without the flushes*: the same calls less the "
              << flush_count
              << " `glFlush()` calls, one at the end of every box.\n"
                 "- *Clear and swap*: `glClear()` and `glutSwapBuffers()` alone, the least a "
                 "frame can do.\n\n"
                 "| frame | calls | median | middle half |\n|---|---:|---:|---:|\n";
    for (int kind = 0; kind < kind_count; ++kind) {
        // The middle half runs from the lower to the upper quartile by nearest rank: of 1800
        // sorted times, those at index 450 and 1349, with the median at 900.
        std::cout << "| " << names[kind] << " | " << calls[kind] << " | "
                  << format_duration(medians[kind]) << " | "
                  << format_duration(quantile(samples.all[kind], 0.25)) << " to "
                  << format_duration(quantile(samples.all[kind], 0.75)) << " |\n";
    }

    std::cout << "\n- **The traversal.** `display()` takes "
              << ratio(samples, viewer, same_calls, "the same calls straight-line") << ". ";
    // The wording follows the runs, not the pooled medians: a cost or a gain is claimed only when
    // all the runs point the same way.
    switch (direction(samples, viewer, same_calls)) {
        case 1:
            std::cout << "Walking the pins and boxes adds " << format_duration(traversal)
                      << " to a frame, " << printed("%.1f", traversal / medians[viewer] * 100)
                      << "% of it.\n";
            break;
        case -1:
            // The difference is negated so that the text gives a positive duration.
            std::cout << "Issued from the viewer's loops the calls take no longer than "
                         "straight-line; here they were the quicker by "
                      << format_duration(-traversal) << ".\n";
            break;
        default:
            std::cout << "Walking the pins and boxes adds nothing that stands out of the "
                         "noise: the runs fall on both sides of 1.\n";
    }
    // The cost of one flush is the whole difference divided by the number of flushes, so it is an
    // average. The percentage is taken of the viewer's frame, not of the frame without flushes.
    std::cout << "- **The flushes.** The same calls take "
              << ratio(samples, same_calls, without_flushes,
                       "without their " + flush_count + " flushes")
              << ": together the flushes add " << format_duration(flushes) << " to a frame, "
              << format_duration(flushes / scene_zero_flush_count) << " each, "
              << printed("%.0f", flushes / medians[viewer] * 100) << "% of the viewer's frame.\n"
              << "- **The quads.** Without the flushes the same calls take "
              << ratio(samples, without_flushes, floor_frame, "clear and swap")
              << ": the quads of the " << flush_count << " boxes and the matrix calls add "
              << format_duration(quads) << ".\n"
              << "- **Against clear and swap**, the viewer's frame takes "
              << ratio(samples, viewer, floor_frame, "a frame that draws nothing") << ".\n\n";
    // A separate test from direction(): a traversal of 0.05 ms in a 2.00 ms frame is 2.5%, under
    // the 5% limit, and is called next to nothing here even if it was slower in every run.
    if (next_to_nothing) {
        std::cout << "So the viewer's own code costs next to nothing: what a frame costs beyond "
                     "clearing and swapping is the GL work it asks for, ";
    } else {
        std::cout << "The viewer's own code, the traversal, takes "
                  << printed("%.0f", traversal / medians[viewer] * 100)
                  << "% of the frame; the rest beyond clearing and swapping is the GL work it "
                     "asks for, ";
    }
    // Chosen from the measured figures, so the sentence can change with the renderer; a tie names
    // the quads.
    std::cout << (flushes > quads ? "most of it the flushes" : "most of it the quads")
              << ". Every box ends with a `glFlush()` of its own, which hands what has "
                 "been drawn so far to the renderer. That is the viewer's design and it stays. "
                 "What a flush costs is up to the renderer: with "
              << reinterpret_cast<const char*>(glGetString(GL_RENDERER))
              << " on this machine it is the figure above, and without the flushes a scene-0 "
                 "frame would take about "
              << format_duration(medians[without_flushes])
              << ".\n\n"
                 "![Median frame time in milliseconds of the four kinds of frame, from clear and "
                 "swap up to the viewer's display()](frame-breakdown.svg)\n\n";

    // A shorter account from the same medians, for the head of the page; its ratios are of the
    // pooled samples only, without the figures run by run.
    std::ostringstream summary;
    summary << "- **A frame of scene 0** takes " << format_duration(medians[viewer]) << ", "
            << printed("%.2f", medians[viewer] / medians[floor_frame])
            << " times a frame that only clears and swaps. "
            << (next_to_nothing
                    ? std::string("The viewer's own code adds next to nothing to it: ")
                    : "The viewer's own code takes " +
                          printed("%.0f", traversal / medians[viewer] * 100) + "% of it: ")
            << "`display()` takes " << printed("%.2f", medians[viewer] / medians[same_calls])
            << " times as long as the very same GL calls issued straight-line. The rest is GL "
               "work: clearing and swapping "
            << format_duration(medians[floor_frame]) << ", the quads " << format_duration(quads)
            << " and the " << flush_count << " flushes, one a box by design, "
            << format_duration(flushes) << ".\n";
    // Appends, so lines already in the summary are kept. Running again with the same directory
    // adds this entry a second time unless the file is cleared first.
    write_data(data + "/summary.md", summary.str(), true);
    return 0;
}
