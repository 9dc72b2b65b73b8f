// Whole-process benchmarks of the real binary under the X server, each against a floor
// program: start-up (start_up/...), key stroke to changed picture (key_to_picture/...), and
// resident memory over many scene rebuilds (memory). script/bench runs them with Google
// Benchmark's repetitions and interleaving, and the times are measured here, by the clock.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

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

// The window's raw pixels through shared memory, compared byte for byte: much quicker than the
// driver's capture, which converts every pixel, so a change is seen soon after it is shown.
class Grabber {
public:
    explicit Grabber(Window window) : display(XOpenDisplay(nullptr)), window(window) {
        if (display == nullptr) fail("cannot open the display");
        if (!XShmQueryExtension(display)) fail("the X server has no shared-memory images");
        const int screen = DefaultScreen(display);
        image = XShmCreateImage(display, DefaultVisual(display, screen),
                                static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap,
                                nullptr, &segment, size, size);
        const size_t bytes = static_cast<size_t>(image->bytes_per_line) * size;
        segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (segment.shmid < 0) fail("no shared memory for the captures");
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        XShmAttach(display, &segment);
        XSync(display, False);
        // Marked for removal now, so it goes however this process ends.
        shmctl(segment.shmid, IPC_RMID, nullptr);
    }
    ~Grabber() {
        XShmDetach(display, &segment);
        XDestroyImage(image);
        shmdt(segment.shmaddr);
        XCloseDisplay(display);
    }
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    std::vector<char> grab() const {
        if (!XShmGetImage(display, window, image, 0, 0, AllPlanes)) fail("cannot read the window");
        return std::vector<char>(image->data,
                                 image->data + static_cast<size_t>(image->bytes_per_line) * size);
    }

    // Grabs until the picture differs from `before` (or, with `same`, equals it); a failure
    // after `limit`.
    void wait_until(const std::vector<char>& before, bool same, Seconds limit,
                    const char* what) const {
        const auto start = Clock::now();
        while ((grab() == before) != same) {
            if (Clock::now() - start > limit) fail(std::string("timed out waiting for ") + what);
        }
    }

    // The picture once two grabs in a row agree, so a frame still arriving is not taken.
    std::vector<char> settled() const {
        std::vector<char> last = grab();
        for (int i = 0; i < 1000; ++i) {
            std::vector<char> now = grab();
            if (now == last) return now;
            last = std::move(now);
        }
        fail("the picture does not settle");
    }

private:
    static const int size = 700;
    Display* display;
    Window window;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
};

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
    const Grabber grabber(program.window());
    const auto grabs_begin = Clock::now();
    for (int i = 0; i < 20; ++i) grabber.grab();
    state.counters["capture_ms"] = seconds_since(grabs_begin) / 20 * 1e3;
    program.key("n");
    std::vector<char> before = grabber.settled();
    program.key("plus");
    grabber.wait_until(before, false, Seconds(10), "the picture to change after \"+\"");
    before = grabber.settled();
    for (auto _ : state) {
        const auto begin = Clock::now();
        program.key("plus");
        grabber.wait_until(before, false, Seconds(10), "the picture to change after \"+\"");
        state.SetIterationTime(seconds_since(begin));
        before = grabber.settled();
    }
}

// Sends `count` grave accents, then "v", and waits until the picture is `marker`: every stroke
// has been handled then.
void rebuild(Viewer& viewer, const Grabber& grabber, const std::vector<char>& marker, int count) {
    for (int i = 0; i < count; ++i) viewer.key("grave");
    viewer.key("v");
    grabber.wait_until(marker, true, Seconds(120), "the rebuilds to be handled");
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
        const Grabber grabber(viewer.window());
        // Scene 0 in the second projection marks the end of a batch: the "v" after the grave
        // accents shows it only once all of them are handled, as the count is a multiple of
        // five. Two more "v" go round to the first projection before each batch.
        const std::vector<char> scene_zero = grabber.settled();
        viewer.key("v");
        grabber.wait_until(scene_zero, false, Seconds(10), "the second projection");
        const std::vector<char> marker = grabber.settled();
        const auto back_to_first = [&] {
            viewer.key("v");
            viewer.key("v");
            grabber.wait_until(scene_zero, true, Seconds(10), "the first projection again");
        };
        back_to_first();
        const auto begin = Clock::now();
        rebuild(viewer, grabber, marker, rebuilds);
        state.SetIterationTime(seconds_since(begin));
        record(state, "once", viewer.process_id());
        back_to_first();
        rebuild(viewer, grabber, marker, rebuilds);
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
