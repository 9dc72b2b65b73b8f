// Drives the real ostrel binary through the X server, as a person at the keyboard would:
// starts it, finds its window, sends keys and pointer events through XTEST, captures the
// window's picture and ends the process. Every wait is for a condition and has a bound. Once
// the process has ended, every look at its window throws std::runtime_error saying how it
// ended ("the viewer died (signal 11)", "the viewer exited with status 1").
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "picture.h"
#include "window_grab.h"

using Seconds = std::chrono::duration<double>;

// This process's environment with `changes` made to it, for a Viewer to start in: each
// "NAME=value" sets NAME, each bare "NAME" removes it.
std::vector<std::string> environment_with(const std::vector<std::string>& changes);

class Viewer {
public:
    // Starts the binary with these arguments; `environment` replaces the process's own when
    // given. `binary` is the program to start, the one this build made when empty; `wrapper`
    // (a command found on PATH, with its own arguments) runs it when given. Standard output
    // and standard error are collected. The process ends with the one that started it.
    explicit Viewer(std::vector<std::string> arguments = {},
                    const std::vector<std::string>* environment = nullptr,
                    const std::string& binary = {}, const std::vector<std::string>& wrapper = {});
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // Waits until the window titled "Ostrel" is mapped at 700 x 700, moves it to the screen's
    // corner, and waits for its first frame. False when that does not happen in time.
    bool wait_for_window(Seconds limit = Seconds(20));
    // The process that says it owns the window (its _NET_WM_PID), or -1 when none says so.
    long window_owner();

    // How long every wait sleeps between two looks; 20 ms unless set.
    void set_poll_interval(Seconds interval) { poll_interval = interval; }

    Picture capture();
    // Captures until the picture meets the condition; returns the last capture either way.
    Picture wait_for(const std::function<bool(const Picture&)>& condition,
                     Seconds limit = Seconds(10));
    // Captures until the picture differs from `before`. Only a picture that the last key sent
    // alone can bring tells that every key before it has been handled: a wait for a change
    // after several keys that each change the picture may end on a frame between them.
    Picture wait_for_change(const Picture& before, Seconds limit = Seconds(10));
    // Captures until the picture equals `target`; returns the last capture either way.
    Picture wait_for_picture(const Picture& target, Seconds limit = Seconds(10));

    // Sends one key stroke for an X keysym name ("n", "plus", "grave", "Escape"), with Shift
    // when the keysym needs it, the pointer over the window.
    void key(const std::string& keysym);
    // Presses a pointer button with the pointer at the window's centre, or releases it.
    void button(int button, bool down);
    // Moves the pointer from the window's centre by (dx, dy) in four steps.
    void drag(int dx, int dy);
    // Paints the window black from outside the viewer; only a frame it draws brings its
    // picture back.
    void paint_over();
    // Asks the window to take a new size, as a window manager would.
    void resize(int width, int height);
    // Asks the window to close, as a window manager's close button does.
    void close_window();

    // Waits for the process to end: its exit status, or -1 when it is still running.
    // `signalled` tells whether a signal ended it.
    int wait_for_exit(Seconds limit = Seconds(10));
    bool signalled() const { return end_signal != 0; }
    bool running();
    // How the process ended, as the exception of a look at its window says; empty while it runs.
    std::string how_it_ended();
    // Everything the process wrote so far.
    const std::string& output();
    // Reads the process's output until it meets the condition; returns what was read either way.
    const std::string& wait_for_output(const std::function<bool(const std::string&)>& condition,
                                       Seconds limit = Seconds(10));
    // Stops reading the process's standard output and closes the pipe, as a reader that goes
    // away does; output() then holds what was read before.
    void close_output();
    const std::string& errors();

    Window window() const { return win; }
    // The running process, or -1 once it has ended.
    pid_t process_id() const { return pid; }

private:
    void drain();
    // Opens the connection to the X server on the first look at the window.
    void open_display();
    // Throws, saying how, when the process has ended.
    void expect_running();
    bool find_window();

    pid_t pid = -1;
    int out_fd = -1, err_fd = -1;
    std::string out, err;
    int status = -1;
    int end_signal = 0;
    Display* display = nullptr;
    Window win = 0;
    std::unique_ptr<WindowGrab> grabber;
    Seconds poll_interval = Seconds(0.02);
};
