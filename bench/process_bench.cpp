// Whole-process figures for the real binary under the X server: start-up against a floor
// program, key stroke to changed picture, and resident memory over many scene rebuilds. Writes
// them up as Markdown on standard output.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data_file.h"
#include "figures.h"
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

std::string ms(double milliseconds) { return printed("%.1f ms", milliseconds); }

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

// The floor's name in the tables, and what it is.
const char floor_name[] = "floor";
const char floor_is[] =
    "`bench/floor_window.cpp`, a freeglut program that opens the same kind of window, sets the "
    "viewer's fixed state and draws one flat quad on white, so that both pay for what Mesa "
    "sets up at the first primitive";

void start_up(const std::string& summary) {
    // One discarded run of each first, so neither pays for a cold file cache.
    start_up_once("");
    start_up_once(FLOOR_BINARY);
    std::vector<double> ostrel, floor;
    for (int i = 0; i < start_up_runs; ++i) {
        ostrel.push_back(start_up_once(""));
        floor.push_back(start_up_once(FLOOR_BINARY));
    }
    const double ratio = median(ostrel) / median(floor);
    std::cout << "## Start-up against the floor\n\n"
                 "The whole process, from just before the fork and exec to the first frame seen "
                 "on the screen (the end-to-end driver's `wait_for_window()`, looking every "
                 "millisecond: the window mapped at 700 x 700, moved to the corner, white at "
                 "its corners), over "
              << start_up_runs << " runs of each, taken in turn. The floor is " << floor_is
              << ".\n\n| program | min | median | max |\n|---|---:|---:|---:|\n";
    for (const auto& [name, runs] : {std::pair{"`build/ostrel`", &ostrel}, {floor_name, &floor}}) {
        std::cout << "| " << name << " | " << ms(quantile(*runs, 0)) << " | " << ms(median(*runs))
                  << " | " << ms(quantile(*runs, 1)) << " |\n";
    }
    std::cout << "\nThe viewer takes **" << printed("%.2f", ratio)
              << " times** the floor's median to show its first frame";
    if (ratio >= 1) {
        std::cout << ": the part above 1 is building scene 0, its window being made at GLUT's "
                     "size and then reshaped, and drawing the first frame.\n\n";
    } else {
        std::cout << ". Below 1 means that what the viewer does beyond the floor is lost in how "
                     "much start-up varies on this machine.\n\n";
    }
    write_data(summary,
               "- **Start-up**: the first frame is on the screen " + ms(median(ostrel)) +
                   " after the exec, " + printed("%.2f", ratio) +
                   " times as long as a freeglut program that draws one quad.\n",
               true);
}

// One run of "+" strokes on a fresh process of `binary` (this build's viewer when empty), each
// timed from the key to the first capture that differs from the picture before. "n" selects the
// turned box of scene 0 in the viewer and changes nothing on the screen; the first stroke is
// not timed, so what a first redraw costs stays out of the figures. Returns how long one
// capture takes.
double stroke_run(const std::string& binary, const char* what, std::vector<double>& times) {
    Viewer program({}, nullptr, binary);
    start(program, what);
    const Grabber grabber(program.window());
    double grab_time = 0;
    for (int i = 0; i < 20; ++i) {
        const auto begin = Clock::now();
        grabber.grab();
        grab_time += milliseconds_since(begin) / 20;
    }
    program.key("n");
    std::vector<char> before = grabber.settled();
    for (int stroke = 0; stroke <= strokes_per_run; ++stroke) {
        const auto begin = Clock::now();
        program.key("plus");
        grabber.wait_until(before, false, Seconds(10), "the picture to change after \"+\"");
        if (stroke > 0) times.push_back(milliseconds_since(begin));
        before = grabber.settled();
    }
    return grab_time;
}

void key_to_picture(const std::string& summary) {
    std::vector<double> ostrel, floor;
    double grab_time = 0;
    for (int run = 0; run < key_runs; ++run) {
        grab_time = stroke_run("", "ostrel", ostrel);
        stroke_run(FLOOR_BINARY, "the floor program", floor);
    }
    const double ratio = median(ostrel) / median(floor);
    std::cout << "## Key to picture against the floor\n\n"
                 "From sending \"+\" through the X server (XTEST) to the first capture of the "
                 "window that differs from the picture before: in the viewer with the turned box "
                 "of scene 0 selected, which \"+\" brings nearer; in the floor, which moves its "
                 "quad on \"+\" through the same path, a flag raised by the key and turned into "
                 "a redisplay by the idle callback. "
              << key_runs << " runs of " << strokes_per_run
              << " strokes for each program, taken in turn, each run on a fresh process after "
                 "one untimed stroke. The window is captured over and over with no pause; one "
                 "capture takes about "
              << ms(grab_time)
              << ", which bounds how finely this is measured.\n\n"
                 "| program | min | p10 | median | p90 | max |\n|---|---:|---:|---:|---:|---:|\n";
    for (const auto& [name, times] : {std::pair{"`build/ostrel`", &ostrel}, {floor_name, &floor}}) {
        std::cout << "| " << name << " | " << ms(quantile(*times, 0)) << " | "
                  << ms(quantile(*times, 0.1)) << " | " << ms(median(*times)) << " | "
                  << ms(quantile(*times, 0.9)) << " | " << ms(quantile(*times, 1)) << " |\n";
    }
    std::cout << "\nThat is the time for the key to reach the program, the command to run, the "
                 "picture to be drawn again and the frame to reach the screen. The viewer takes **"
              << printed("%.2f", ratio)
              << " times** the floor's median: the part above 1 is the command and drawing the "
                 "whole scene instead of one quad.\n\n";
    write_data(summary,
               "- **Key to picture**: " + ms(median(ostrel)) +
                   " from a key stroke to the changed picture on the screen, " +
                   printed("%.2f", ratio) + " times as long as in the one-quad program.\n",
               true);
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

void memory(const std::string& summary) {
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
              << " to send and handle. The floor is the one-quad program again.\n\n"
                 "| process | VmHWM | VmRSS |\n|---|---:|---:|\n"
              << row("floor, first frame shown", floor_start)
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
    const auto mib = [](long kilobytes) { return printed("%.1f MiB", kilobytes / 1024.0); };
    write_data(summary,
               "- **Memory**: " + mib(at_start.second) + " resident at the first frame, " +
                   mib(at_start.second - floor_start.second) +
                   " more than the one-quad program; after " + twice +
                   " scene rebuilds the peak is " +
                   std::to_string(after_twice.first - at_start.first) +
                   " kB higher than at the first frame.\n",
               true);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string summary = data_directory(argc, argv) + "/summary.md";
    if (std::getenv("DISPLAY") == nullptr) fail("no DISPLAY: run it through script/bench");
    // Held for the whole run: an X server whose last client leaves resets itself, and a
    // program that connects meanwhile is turned away.
    Display* keep_server_up = XOpenDisplay(nullptr);
    if (keep_server_up == nullptr) fail("cannot open the display");
    start_up(summary);
    key_to_picture(summary);
    memory(summary);
    XCloseDisplay(keep_server_up);
    return 0;
}
