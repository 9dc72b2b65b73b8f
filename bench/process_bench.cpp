// Whole-process benchmarks of the real binary under the X server, each against a floor
// program: start-up (start_up/...), key stroke to changed picture (key_to_picture/...), and
// resident memory over many scene rebuilds (memory). script/bench runs them with Google
// Benchmark's repetitions and interleaving, and the times are measured here, by the clock.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "resident_memory.h"
#include "statistics.h"
#include "viewer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The driver's waits look this often here, so start-up is timed to about a millisecond.
const Seconds fast_poll(0.001);
const int strokes_per_run = 5;
const int rebuilds = 5000;
const std::string viewer_binary;  // empty: the viewer of this build

[[noreturn]] void fail(const std::string& why) {
    std::cerr << "process_bench: " << why << "\n";
    std::exit(1);
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Fails the run when a wait ran out.
void reached(bool condition, const std::string& what) {
    if (!condition) fail("timed out waiting for " + what);
}

// The picture once two captures in a row agree, so a frame still arriving is not taken.
Picture settled(Viewer& viewer) {
    Picture last = viewer.capture();
    for (int i = 0; i < 1000; ++i) {
        Picture now = viewer.capture();
        if (now == last) return now;
        last = std::move(now);
    }
    fail("the picture does not settle");
}

void start(Viewer& viewer, const std::string& binary) {
    viewer.set_poll_interval(fast_poll);
    if (viewer.wait_for_window()) return;
    const int status = viewer.wait_for_exit(Seconds(0));
    fail((binary.empty() ? std::string("ostrel") : binary) + " showed no first frame" +
         (status < 0 ? "" : ", and ended with status " + std::to_string(status)) + ": " +
         viewer.errors());
}

// From just before the fork to the first frame seen on the screen.
void start_up(benchmark::State& state, const std::string& binary) {
    for (auto _ : state) {
        const auto begin = Clock::now();
        Viewer program({}, nullptr, binary);
        start(program, binary);
        state.SetIterationTime(seconds_since(begin));
    }
}

// "+" strokes on a fresh process, each timed from the key to the first capture that differs
// from the picture before. "n" selects the turned box of scene 0 in the viewer and changes
// nothing on the screen; one stroke goes untimed first, so what a first redraw costs stays out.
void key_to_picture(benchmark::State& state, const std::string& binary) {
    Viewer program({}, nullptr, binary);
    start(program, binary);
    // Captures back to back, with no pause, so a change is seen soon after it is shown.
    program.set_poll_interval(Seconds(0));
    const auto captures_begin = Clock::now();
    for (int i = 0; i < 20; ++i) program.capture();
    state.counters["capture_ms"] = seconds_since(captures_begin) / 20 * 1e3;
    const auto stroke = [&](const Picture& before) {
        program.key("plus");
        reached(!(program.wait_for_change(before) == before), "the picture to change after \"+\"");
    };
    program.key("n");
    Picture before = settled(program);
    stroke(before);
    before = settled(program);
    for (auto _ : state) {
        const auto begin = Clock::now();
        stroke(before);
        state.SetIterationTime(seconds_since(begin));
        before = settled(program);
    }
}

// Sends `count` grave accents, then "v", and waits until the picture is `marker`: every stroke
// has been handled then.
void rebuild(Viewer& viewer, const Picture& marker, int count) {
    for (int i = 0; i < count; ++i) viewer.key("grave");
    viewer.key("v");
    reached(viewer.wait_for_picture(marker, Seconds(120)) == marker, "the rebuilds to be handled");
}

void record(benchmark::State& state, const std::string& name, pid_t pid) {
    const ResidentMemory memory = resident_memory(pid);
    if (memory.peak_kib < 0 || memory.current_kib < 0) {
        fail("no memory figures for process " + std::to_string(pid));
    }
    state.counters[name + "_hwm_kib"] = static_cast<double>(memory.peak_kib);
    state.counters[name + "_rss_kib"] = static_cast<double>(memory.current_kib);
}

// Resident memory of the floor and of the viewer at the first frame, then of the viewer after
// `rebuilds` scene rebuilds and after as many again; the time is that of the first rebuilds.
void memory(benchmark::State& state) {
    for (auto _ : state) {
        {
            Viewer floor({}, nullptr, FLOOR_BINARY);
            start(floor, FLOOR_BINARY);
            record(state, "floor", floor.process_id());
        }
        Viewer viewer;
        start(viewer, viewer_binary);
        record(state, "start", viewer.process_id());
        // Scene 0 in the second projection marks the end of a batch: the "v" after the grave
        // accents shows it only once all of them are handled, as the count is a multiple of
        // five. Two more "v" go round to the first projection before each batch.
        const Picture scene_zero = settled(viewer);
        viewer.key("v");
        reached(!(viewer.wait_for_change(scene_zero) == scene_zero), "the second projection");
        const Picture marker = settled(viewer);
        const auto back_to_first = [&] {
            viewer.key("v");
            viewer.key("v");
            reached(viewer.wait_for_picture(scene_zero) == scene_zero,
                    "the first projection again");
        };
        back_to_first();
        const auto begin = Clock::now();
        rebuild(viewer, marker, rebuilds);
        state.SetIterationTime(seconds_since(begin));
        record(state, "once", viewer.process_id());
        back_to_first();
        rebuild(viewer, marker, rebuilds);
        record(state, "twice", viewer.process_id());
    }
    state.counters["rebuilds"] = rebuilds;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    if (std::getenv("DISPLAY") == nullptr) fail("no DISPLAY: run it through script/bench");
    // Held for the whole run: an X server whose last client leaves resets itself, and a
    // program that connects meanwhile is turned away.
    Display* keep_server_up = XOpenDisplay(nullptr);
    if (keep_server_up == nullptr) fail("cannot open the display");
    // One untimed start of each first, so neither pays for a cold file cache.
    for (const std::string& binary : {viewer_binary, std::string(FLOOR_BINARY)}) {
        Viewer program({}, nullptr, binary);
        start(program, binary);
    }

    for (const auto& [name, binary] :
         {std::pair{"ostrel", viewer_binary}, {"floor", std::string(FLOOR_BINARY)}}) {
        with_spread(benchmark::RegisterBenchmark((std::string("start_up/") + name).c_str(),
                                                 start_up, binary))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        with_spread(benchmark::RegisterBenchmark((std::string("key_to_picture/") + name).c_str(),
                                                 key_to_picture, binary))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(strokes_per_run);
    }
    benchmark::RegisterBenchmark("memory", memory)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    XCloseDisplay(keep_server_up);
    return 0;
}
