// The end-to-end driver: the process side through start_process and pipes, the window side
// through Xlib and the XTEST extension.
#include "viewer.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// Appends whatever is waiting. It relies on the descriptor being non-blocking: an empty pipe then
// makes read fail and ends the loop, where a blocking one would hold up the test. A negative
// descriptor, as close_output leaves, is passed over.
void read_available(int fd, std::string& into) {
    if (fd < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        into.append(buffer, static_cast<size_t>(n));
    }
}

std::string title_of(Display* display, Window window) {
    char* name = nullptr;
    // Xlib allocates the name, so it is copied and then freed. A window without a title gives an
    // empty string.
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return {};
    std::string title = name;
    XFree(name);
    return title;
}

// The process that owns a window, when it says so through _NET_WM_PID; -1 when it does not.
long pid_of(Display* display, Window window) {
    // True asks for the atom only if it exists already. None then means that no program has used
    // the name, so no window can have the property.
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None) return -1;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1) {
        // Xlib hands over 32-bit property items as unsigned long, even where a long has 64 bits,
        // so the data is read as one.
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) XFree(data);
    return pid;
}

// Requests on a window whose process has ended fail, and other programs' windows may vanish
// between the listing of the windows and a look at one (Wine makes and drops many). The waits
// then run out and the test says what it missed, instead of Xlib's default handler ending the
// test program.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

extern char** environ;

// A change of "NAME=value" replaces the variable and a bare "NAME" removes it. "DISPLAY=:3" is
// longer than its name and is added after the old entry is erased; "DISPLAY" is only erased;
// "DISPLAY=" sets an empty value.
std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
    std::vector<std::string> out;
    for (char** entry = environ; *entry != nullptr; ++entry) out.push_back(*entry);
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [&](const std::string& entry) {
                                     // The "=" is part of the comparison, so a change to PATH
                                     // leaves an entry such as PATH_X=1 alone.
                                     return entry.compare(0, name.size() + 1, name + "=") == 0;
                                 }),
                  out.end());
        if (change.size() > name.size()) out.push_back(change);
    }
    return out;
}

Viewer::Viewer(std::vector<std::string> arguments, const std::vector<std::string>* environment,
               const std::string& binary, const std::vector<std::string>& wrapper) {
    // The binary goes in front first and the wrapper in front of that, so the command reads
    // wrapper, binary, arguments.
    arguments.insert(arguments.begin(), binary.empty() ? OSTREL_BINARY : binary);
    arguments.insert(arguments.begin(), wrapper.begin(), wrapper.end());
    int out_pipe[2], err_pipe[2];
    // O_CLOEXEC keeps these ends out of other programs the test starts; a writing end left open
    // there would hold back the end of file.
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid = start_process(arguments, {-1, out_pipe[1], err_pipe[1]}, environment);
    // Only the child should hold the writing ends now, so that the pipes reach their end when it
    // is gone.
    close(out_pipe[1]);
    close(err_pipe[1]);
    out_fd = out_pipe[0];
    err_fd = err_pipe[0];
    if (pid < 0) throw std::runtime_error("fork failed");
    // drain() runs inside the wait loops and must return at once when nothing was written. Only
    // the reading ends are changed; the viewer's own writes still block as usual.
    fcntl(out_fd, F_SETFL, O_NONBLOCK);
    fcntl(err_fd, F_SETFL, O_NONBLOCK);
}

Viewer::~Viewer() {
    if (running()) {
        kill(pid, SIGTERM);
        // running() is asked again because the process may end just after the limit. It sets pid
        // to -1 then, and kill(-1, SIGKILL) would signal every process this user may signal.
        if (wait_for_exit(Seconds(5)) < 0 && running()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (out_fd >= 0) close(out_fd);
    if (err_fd >= 0) close(err_fd);
    // The grabber was made with this display connection, so it goes before the connection is
    // closed.
    grabber.reset();
    if (display == nullptr) return;
    // The server drops a window a moment after its program has ended; the next viewer started
    // must not find this one's.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    XWindowAttributes attributes;
    while (win != 0 && XGetWindowAttributes(display, win, &attributes) && Clock::now() < deadline) {
        std::this_thread::sleep_for(poll_interval);
    }
    XCloseDisplay(display);
}

// Opens the connection on first use, so a test that looks only at output and exit status needs no
// X server. Later calls return at once.
void Viewer::open_display() {
    if (display != nullptr) return;
    // A server that is resetting after its last client left refuses connections for a moment.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while ((display = XOpenDisplay(nullptr)) == nullptr) {
        if (Clock::now() > deadline) throw std::runtime_error("cannot open the X display");
        std::this_thread::sleep_for(poll_interval);
    }
    // The handler holds for the whole process, not for this connection alone.
    XSetErrorHandler(ignore_x_error);
}

// Called often while waiting, because a viewer that fills a pipe would block in its write until
// someone reads.
void Viewer::drain() {
    read_available(out_fd, out);
    read_available(err_fd, err);
}

// Besides answering, this collects the ended process: it stores status and end_signal, which are
// meaningful only after it has returned false. Later calls see pid = -1 and return false without
// asking the system.
bool Viewer::running() {
    if (pid < 0) return false;
    int raw;
    const pid_t done = waitpid(pid, &raw, WNOHANG);
    if (done == 0) return true;
    if (done == pid) {
        end_signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
        // A death by signal is given as a shell gives it: SIGTERM, 15, becomes 143.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + end_signal;
    }
    // Once collected, the number may be given to another process, so it must not be used again.
    pid = -1;
    // Picks up what the viewer wrote just before it ended.
    drain();
    return false;
}

// Returns the exit status, or -1 when the viewer still runs at the limit; it is not ended then.
int Viewer::wait_for_exit(Seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (running()) {
        if (Clock::now() > deadline) return -1;
        drain();
        std::this_thread::sleep_for(poll_interval);
    }
    return status;
}

std::string Viewer::how_it_ended() {
    // running() comes first, as it fills in the signal, the status and the last of the standard
    // error used below.
    if (running()) return {};
    std::string how = end_signal != 0
                          ? "the viewer died (signal " + std::to_string(end_signal) + ")"
                          : "the viewer exited with status " + std::to_string(status);
    if (!err.empty()) how += "; its standard error: " + err;
    return how;
}

void Viewer::expect_running() {
    const std::string how = how_it_ended();
    if (!how.empty()) throw std::runtime_error(how);
}

const std::string& Viewer::output() {
    drain();
    return out;
}

// Returns the output so far whether or not the condition was met, so the caller checks it again.
// The condition is tried at least once, even with a limit of zero.
const std::string& Viewer::wait_for_output(const std::function<bool(const std::string&)>& condition,
                                           Seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!condition(output()) && Clock::now() < deadline) {
        std::this_thread::sleep_for(poll_interval);
    }
    return out;
}

// What was already written is kept. Setting the descriptor to -1 makes later drains skip it and
// keeps the destructor from closing it twice.
void Viewer::close_output() {
    drain();
    if (out_fd >= 0) close(out_fd);
    out_fd = -1;
}

const std::string& Viewer::errors() {
    drain();
    return err;
}

long Viewer::window_owner() {
    open_display();
    return pid_of(display, win);
}

// Looks only at the direct children of the root window, where a program's window stays when no
// window manager puts a frame around it.
bool Viewer::find_window() {
    open_display();
    Window root_return, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children,
                    &count)) {
        return false;
    }
    // Cleared first, so that a search without a match does not leave an earlier window in use.
    win = 0;
    for (unsigned int i = 0; i < count && win == 0; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
        if (attributes.map_state != IsViewable || title_of(display, children[i]) != "Ostrel") {
            continue;
        }
        const long owner = pid_of(display, children[i]);
        // A window that names no owner is accepted on its title alone; one that names another
        // process is refused, so a second viewer's window is not taken for this one's.
        if (owner == -1 || owner == pid) win = children[i];
    }
    if (children != nullptr) XFree(children);
    return win != 0;
}

// Waits in three steps, for the window, for its size and place, and for its first frame, all under
// one deadline. Returns false when the time runs out and throws when the viewer ends, with the
// reason.
bool Viewer::wait_for_window(Seconds limit) {
    expect_running();
    const auto deadline = Clock::now() + limit;
    auto in_time = [&] {
        drain();
        std::this_thread::sleep_for(poll_interval);
        expect_running();
        return Clock::now() < deadline;
    };
    while (!find_window()) {
        if (!in_time()) return false;
    }
    // With no window manager the window may sit partly off the screen; bring it fully on.
    // Asked again while it is elsewhere: a program still settling its window (Wine, as it
    // reshapes it) may put it back.
    for (;;) {
        XWindowAttributes a;
        XGetWindowAttributes(display, win, &a);
        // The size is only waited for, while the position is asked for below.
        if (a.width == 700 && a.height == 700 && a.x == 0 && a.y == 0) break;
        if (a.x != 0 || a.y != 0) {
            XMoveWindow(display, win, 0, 0);
            XSync(display, False);
        }
        if (!in_time()) return false;
    }
    // The first frame is drawn when the window is shown: white at the corners.
    for (;;) {
        const Picture picture = capture();
        // The width is tested first, so that at() is not asked for a pixel of an empty or smaller
        // picture. Both points lie two pixels in from their corner: 699 - 2 = 697.
        if (picture.width() == 700 && same_colour(picture.at(2, 2), white) &&
            same_colour(picture.at(697, 697), white)) {
            return true;
        }
        if (!in_time()) return false;
    }
}

Picture Viewer::capture() {
    expect_running();
    XWindowAttributes a;
    Picture picture;
    open_display();
    if (XGetWindowAttributes(display, win, &a)) {
        // The grabber is kept from one capture to the next, as the waits capture again and again,
        // and is made anew only when the window's size has changed.
        if (grabber == nullptr || grabber->width() != a.width || grabber->height() != a.height) {
            // Lets go of the old grabber before the new one is made, so the two do not exist
            // together.
            grabber.reset();
            grabber = std::make_unique<WindowGrab>(display, win, a.width, a.height);
        }
        picture = grabber->grab();
    }
    // A window that cannot be read may have gone with its process.
    if (picture.width() == 0) expect_running();
    return picture;
}

// Returns the last picture taken, whether or not it meets the condition, so the caller tests it
// again. A viewer that ends meanwhile makes capture() throw.
Picture Viewer::wait_for(const std::function<bool(const Picture&)>& condition, Seconds limit) {
    const auto deadline = Clock::now() + limit;
    Picture now = capture();
    while (!condition(now) && Clock::now() < deadline) {
        std::this_thread::sleep_for(poll_interval);
        now = capture();
    }
    return now;
}

// One differing pixel is enough. If nothing changes in time, the result equals `before`.
Picture Viewer::wait_for_change(const Picture& before, Seconds limit) {
    return wait_for([&](const Picture& now) { return !(now == before); }, limit);
}

Picture Viewer::wait_for_picture(const Picture& target, Seconds limit) {
    return wait_for([&](const Picture& now) { return now == target; }, limit);
}

void Viewer::key(const std::string& keysym_name) {
    open_display();
    const KeySym keysym = XStringToKeysym(keysym_name.c_str());
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (keysym == NoSymbol || code == 0) throw std::runtime_error("no key for " + keysym_name);
    // "a" and "A" share a key code, and level 0 of that key is "a", so asking for "A" finds a
    // difference and holds Shift.
    const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    XWindowAttributes a;
    XGetWindowAttributes(display, win, &a);
    // With no window manager the keyboard follows the pointer.
    XTestFakeMotionEvent(display, DefaultScreen(display), a.x + a.width / 2, a.y + a.height / 2,
                         CurrentTime);
    // Shift goes down before the key and up after it, and each press has its release, so no key
    // stays held for the next call.
    if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    // Returns once the server has handled the events, which may be before the viewer has; the
    // effect has to be waited for.
    XSync(display, False);
}

void Viewer::button(int button, bool down) {
    open_display();
    // Moved with a button held, the pointer would drag; only a press moves it first.
    if (down) {
        XWindowAttributes a;
        XGetWindowAttributes(display, win, &a);
        XTestFakeMotionEvent(display, DefaultScreen(display), a.x + a.width / 2, a.y + a.height / 2,
                             CurrentTime);
    }
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), down, CurrentTime);
    XSync(display, False);
}

// Meant to come between button(n, true) and button(n, false): it starts from the window's centre,
// where the press put the pointer.
void Viewer::drag(int dx, int dy) {
    open_display();
    XWindowAttributes a;
    XGetWindowAttributes(display, win, &a);
    const int x = a.x + a.width / 2, y = a.y + a.height / 2;
    for (int step = 1; step <= 4; ++step) {
        // Multiplying before dividing makes the last step land exactly: dx = 10 gives offsets of
        // 2, 5, 7 and 10.
        XTestFakeMotionEvent(display, DefaultScreen(display), x + dx * step / 4, y + dy * step / 4,
                             CurrentTime);
    }
    XSync(display, False);
}

// Fills the window with black over this connection, without telling the viewer, so anything not
// black afterwards has been drawn since.
void Viewer::paint_over() {
    open_display();
    XWindowAttributes a;
    XGetWindowAttributes(display, win, &a);
    const GC gc = XCreateGC(display, win, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    XFillRectangle(display, win, gc, 0, 0, static_cast<unsigned>(a.width),
                   static_cast<unsigned>(a.height));
    XFreeGC(display, gc);
    XSync(display, False);
}

// Only asks for the size, which must be above zero both ways; the viewer reshapes and draws in its
// own time.
void Viewer::resize(int width, int height) {
    open_display();
    XResizeWindow(display, win, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
}

// Sends the message a window manager sends when the close button is pressed, so the viewer goes
// through its own closing code instead of losing its window from outside.
void Viewer::close_window() {
    open_display();
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = win;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // 32 says that the data is a list of longs, to be filled through data.l.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the program that created the
    // window.
    XSendEvent(display, win, False, NoEventMask, &event);
    XSync(display, False);
}
