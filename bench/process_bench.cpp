// Whole-process figures for the real binary under the X server: start-up against a floor
// program, key stroke to changed picture, and resident memory over many scene rebuilds. Writes
// them up as Markdown on standard output.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "viewer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The driver's waits look this often here, so start-up is timed to about a millisecond.
const Seconds fast_poll(0.001);
const int start_up_runs = 20;
const int key_runs = 10, strokes_per_run = 5;
const int rebuilds = 5000;

[[noreturn]] void fail(const std::string& why) {
    std::cerr << "process_bench: " << why << "\n";
    std::exit(1);
}

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string ms(double milliseconds) { return printed("%.1f ms", milliseconds); }

// The value at quantile q of the samples, by nearest rank.
double quantile(std::vector<double> samples, double q) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1) + 0.5)];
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

    // Grabs until the picture differs from `before` (or, with `same`, equals it); the time
    // that took, or a failure after `limit`.
    double wait_until(const std::vector<char>& before, bool same, Seconds limit,
                      const char* what) const {
        const auto start = Clock::now();
        while ((grab() == before) != same) {
            if (Clock::now() - start > limit) fail(std::string("timed out waiting for ") + what);
        }
        return milliseconds_since(start);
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

void start(Viewer& viewer, const char* what) {
    viewer.set_poll_interval(fast_poll);
    if (viewer.wait_for_window()) return;
    const int status = viewer.wait_for_exit(Seconds(0));
    fail(std::string(what) + " showed no first frame" +
         (status < 0 ? "" : ", and ended with status " + std::to_string(status)) + ": " +
         viewer.errors());
}

// From just before the fork to the first frame seen on the screen, in milliseconds.
double start_up_once(const std::string& binary) {
    const auto begin = Clock::now();
    Viewer viewer({}, nullptr, binary);
    start(viewer, binary.empty() ? "ostrel" : binary.c_str());
    return milliseconds_since(begin);
}

void start_up() {
    // One discarded run of each first, so neither pays for a cold file cache.
    start_up_once("");
    start_up_once(FLOOR_BINARY);
    std::vector<double> ostrel, floor;
    for (int i = 0; i < start_up_runs; ++i) {
        ostrel.push_back(start_up_once(""));
        floor.push_back(start_up_once(FLOOR_BINARY));
    }
    const double ratio = quantile(ostrel, 0.5) / quantile(floor, 0.5);
    std::cout << "## Start-up against the floor\n\n"
                 "The whole process, from just before the fork and exec to the first frame seen "
                 "on the screen (the end-to-end driver's `wait_for_window()`, looking every "
                 "millisecond: the window mapped at 700 x 700, moved to the corner, white at "
                 "its corners), over "
              << start_up_runs
              << " runs of each, taken in turn. The floor is `bench/floor_window.cpp`, a "
                 "freeglut program that opens the same kind of window and clears it to white.\n\n"
                 "| program | min | median | max |\n|---|---:|---:|---:|\n";
    for (const auto& [name, runs] : {std::pair{"`build/ostrel`", &ostrel}, {"floor", &floor}}) {
        std::cout << "| " << name << " | " << ms(quantile(*runs, 0)) << " | "
                  << ms(quantile(*runs, 0.5)) << " | " << ms(quantile(*runs, 1)) << " |\n";
    }
    std::cout << "\nThe viewer takes **" << printed("%.2f", ratio)
              << " times** the floor's median to show its first frame: the part above 1 is "
                 "building scene 0, its window being made at GLUT's size and then reshaped, "
                 "and drawing the first frame.\n\n";
}

void key_to_picture() {
    Viewer viewer;
    start(viewer, "ostrel");
    const Grabber grabber(viewer.window());
    double grab_time = 0;
    for (int i = 0; i < 20; ++i) {
        const auto begin = Clock::now();
        grabber.grab();
        grab_time += milliseconds_since(begin) / 20;
    }
    // "n" selects the turned box of scene 0 and changes nothing on the screen. Runs of "+"
    // bring it nearer; "-" takes it back between runs, untimed, before it leaves the view.
    viewer.key("n");
    std::vector<double> times;
    for (int run = 0; run < key_runs; ++run) {
        const std::vector<char> run_start = grabber.settled();
        std::vector<char> before = run_start;
        for (int stroke = 0; stroke < strokes_per_run; ++stroke) {
            const auto begin = Clock::now();
            viewer.key("plus");
            grabber.wait_until(before, false, Seconds(10), "the picture to change after \"+\"");
            times.push_back(milliseconds_since(begin));
            before = grabber.settled();
        }
        for (int stroke = 0; stroke < strokes_per_run; ++stroke) viewer.key("minus");
        grabber.wait_until(run_start, true, Seconds(10), "the box to come back");
    }
    std::cout << "## Key to picture\n\n"
                 "From sending \"+\" through the X server (XTEST), with the turned box of scene "
                 "0 selected, to the first capture of the window that differs from the picture "
                 "before, over "
              << times.size() << " strokes. The window is captured over and over with no pause; "
              << "one capture takes about " << ms(grab_time)
              << ", which bounds how finely this is measured.\n\n"
                 "| min | p10 | median | p90 | max |\n|---:|---:|---:|---:|---:|\n| "
              << ms(quantile(times, 0)) << " | " << ms(quantile(times, 0.1)) << " | "
              << ms(quantile(times, 0.5)) << " | " << ms(quantile(times, 0.9)) << " | "
              << ms(quantile(times, 1))
              << " |\n\n"
                 "That is the time for the key to reach the program, the command to run, the "
                 "whole scene to be drawn again and the frame to reach the screen.\n\n";
}

// VmHWM and VmRSS of a running process, in kB.
std::pair<long, long> resident_memory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    long peak = -1, now = -1;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long value;
        fields >> key >> value;
        if (key == "VmHWM:") peak = value;
        if (key == "VmRSS:") now = value;
    }
    if (peak < 0 || now < 0) fail("no memory figures for process " + std::to_string(pid));
    return {peak, now};
}

std::string row(const char* what, std::pair<long, long> memory) {
    return std::string("| ") + what + " | " + std::to_string(memory.first) + " kB | " +
           std::to_string(memory.second) + " kB |\n";
}

std::pair<long, long> floor_memory() {
    Viewer floor({}, nullptr, FLOOR_BINARY);
    start(floor, "the floor program");
    return resident_memory(floor.process_id());
}

// Sends `count` grave accents, then "v", and waits until the picture is `marker`: every stroke
// has been handled then. The time that took, in milliseconds.
double rebuild(Viewer& viewer, const Grabber& grabber, const std::vector<char>& marker, int count) {
    const auto begin = Clock::now();
    for (int i = 0; i < count; ++i) viewer.key("grave");
    viewer.key("v");
    grabber.wait_until(marker, true, Seconds(120), "the rebuilds to be handled");
    return milliseconds_since(begin);
}

void memory() {
    const auto floor_start = floor_memory();

    Viewer viewer;
    start(viewer, "ostrel");
    const auto at_start = resident_memory(viewer.process_id());
    const Grabber grabber(viewer.window());
    // Scene 0 in the second projection marks the end of a batch: the "v" after the grave
    // accents shows it only once all of them are handled, as the count is a multiple of five.
    // Two more "v" go round to the first projection before each batch.
    const std::vector<char> scene_zero = grabber.settled();
    viewer.key("v");
    grabber.wait_until(scene_zero, false, Seconds(10), "the second projection");
    const std::vector<char> marker = grabber.settled();
    viewer.key("v");
    viewer.key("v");
    grabber.wait_until(scene_zero, true, Seconds(10), "the first projection again");

    const double took = rebuild(viewer, grabber, marker, rebuilds);
    const auto after = resident_memory(viewer.process_id());
    viewer.key("v");
    viewer.key("v");
    grabber.wait_until(scene_zero, true, Seconds(10), "the first projection again");
    rebuild(viewer, grabber, marker, rebuilds);
    const auto after_twice = resident_memory(viewer.process_id());

    const std::string n = std::to_string(rebuilds), twice = std::to_string(2 * rebuilds);
    const long first = after.first - at_start.first, second = after_twice.first - after.first;
    std::cout << "## Memory\n\n"
                 "Resident memory of the real binary from `/proc/PID/status`: `VmHWM` is the "
                 "peak so far, `VmRSS` the present. The rebuilds are grave accents sent through "
                 "the X server, each building the next scene afresh; the figures are read once "
                 "all of them are handled, back at scene 0. The first "
              << n << " took " << printed("%.1f s", took / 1000)
              << " to send and handle.\n\n"
                 "| process | VmHWM | VmRSS |\n|---|---:|---:|\n"
              << row("floor program, first frame shown", floor_start)
              << row("ostrel, first frame shown", at_start)
              << row(("ostrel, after " + n + " rebuilds").c_str(), after)
              << row(("ostrel, after " + twice + " rebuilds").c_str(), after_twice)
              << "\nThe peak grew by " << first << " kB over the first " << n << " rebuilds and by "
              << second << " kB over the next " << n << ": ";
    if (second * 4 <= std::max(first, 256L)) {
        std::cout << "the growth does not go on with the rebuilds, so they leave nothing behind "
                     "(each scene releases the gels and pins of the one before).\n\n";
    } else {
        std::cout << "it goes on growing with the rebuilds, by about "
                  << printed("%.0f", static_cast<double>(second) * 1024 / rebuilds)
                  << " bytes each.\n\n";
    }
}

}  // namespace

int main() {
    if (std::getenv("DISPLAY") == nullptr) fail("no DISPLAY: run it through script/bench");
    // Held for the whole run: an X server whose last client leaves resets itself, and a
    // program that connects meanwhile is turned away.
    Display* keep_server_up = XOpenDisplay(nullptr);
    if (keep_server_up == nullptr) fail("cannot open the display");
    start_up();
    key_to_picture();
    memory();
    XCloseDisplay(keep_server_up);
    return 0;
}
