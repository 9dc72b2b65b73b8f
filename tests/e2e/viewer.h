// Drives the real ostrel binary through the X server, as a person at the keyboard would:
// starts it, finds its window, sends keys and pointer events through XTEST, captures the
// window's picture and ends the process. Every wait is for a condition and has a bound.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "picture.h"

using Seconds = std::chrono::duration<double>;

// The picture of a viewable window, or an empty one when it cannot be read.
Picture capture_window(Display* display, Window window);

class Viewer {
public:
    // Starts the binary with these arguments; `environment` replaces the process's own when
    // given. `binary` is the program to start, the one this build made when empty; `wrapper`
    // (a command found on PATH, with its own arguments) runs it when given. Standard output
    // and standard error are collected.
    explicit Viewer(std::vector<std::string> arguments = {},
                    const std::vector<std::string>* environment = nullptr,
                    const std::string& binary = {}, const std::vector<std::string>& wrapper = {});
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // Waits until the window titled "Ostrel" is mapped at 700 x 700, moves it to the screen's
    // corner, and waits for its first frame. False when that does not happen in time.
    bool wait_for_window(Seconds limit = Seconds(20));

    // How long every wait sleeps between two looks; 20 ms unless set.
    void set_poll_interval(Seconds interval) { poll_interval = interval; }

    Picture capture() const;
    // Captures until the picture meets the condition; returns the last capture either way.
    Picture wait_for(const std::function<bool(const Picture&)>& condition,
                     Seconds limit = Seconds(10)) const;
    // Captures until the picture differs from `before`.
    Picture wait_for_change(const Picture& before, Seconds limit = Seconds(10)) const;
    // Captures until the picture equals `target`; returns the last capture either way.
    Picture wait_for_picture(const Picture& target, Seconds limit = Seconds(10)) const;

    // Sends one key stroke for an X keysym name ("n", "plus", "grave", "Escape"), with Shift
    // when the keysym needs it, the pointer over the window.
    void key(const std::string& keysym) const;
    // Presses and releases a pointer button over the window, dragging by (dx, dy) between.
    void click(int button, int dx = 0, int dy = 0) const;
    // Asks the window to take a new size, as a window manager would.
    void resize(int width, int height) const;
    // Asks the window to close, as a window manager's close button does.
    void close_window() const;

    // Waits for the process to end: its exit status, or -1 when it is still running.
    // `signalled` tells whether a signal ended it.
    int wait_for_exit(Seconds limit = Seconds(10));
    bool signalled() const { return ended_by_signal; }
    bool running();
    // Everything the process wrote so far.
    const std::string& output();
    // Stops reading the process's standard output and closes the pipe, as a reader that goes
    // away does; output() then holds what was read before.
    void close_output();
    const std::string& errors();

    Window window() const { return win; }
    // The running process, or -1 once it has ended.
    pid_t process_id() const { return pid; }

private:
    void drain();
    bool find_window();

    pid_t pid = -1;
    int out_fd = -1, err_fd = -1;
    std::string out, err;
    int status = -1;
    bool ended_by_signal = false;
    Display* display = nullptr;
    Window win = 0;
    Seconds poll_interval = Seconds(0.02);
};
