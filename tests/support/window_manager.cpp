// Starting a window manager in a home of its own, with a bus of its own where it needs one, and
// waiting, on the X server's events and on the manager's end, until it manages a window.
#include "window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "child_process.h"
#include "viewer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Kind {
    const char* name;
    std::vector<std::string> command;
    bool needs_bus;         // reaches its settings daemon through D-Bus
    bool settings_in_home;  // takes the tests' settings for it from ~/.<name>
};

const Kind kinds[] = {
    // openbox finds the tests' settings itself, through XDG_CONFIG_DIRS.
    {"openbox", {"openbox", "--sm-disable"}, false, false},
    {"icewm", {"icewm"}, false, false},
    {"fluxbox", {"fluxbox"}, false, true},
    {"xfwm4", {"xfwm4", "--sm-client-disable", "--compositor=off"}, true, false},
};

const Kind* kind_named(const std::string& name) {
    for (const Kind& kind : kinds) {
        if (name == kind.name) return &kind;
    }
    return nullptr;
}

// Whether a window manager has taken `window` on: it sets the window's WM_STATE.
bool managed(Display* server, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom state = XInternAtom(server, "WM_STATE", False);
    const bool set = XGetWindowProperty(server, window, state, 0, 2, False, AnyPropertyType, &type,
                                        &format, &count, &after, &data) == Success &&
                     count > 0;
    if (data != nullptr) XFree(data);
    return set;
}

std::string how_it_ended(int status) {
    return WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                             : "was ended by signal " + std::to_string(WTERMSIG(status));
}

}  // namespace

std::vector<std::string> WindowManager::programs(const std::string& name) {
    const Kind* kind = kind_named(name);
    if (kind == nullptr) return {name};
    if (kind->needs_bus) return {kind->command[0], "dbus-daemon"};
    return {kind->command[0]};
}

WindowManager::WindowManager(const std::string& name, const std::string& display)
    : display(display) {
    failure = start(name);
}

WindowManager::~WindowManager() {
    // SIGKILL: fluxbox can hang in its own handler of SIGTERM.
    if (group > 0) kill(-group, SIGKILL);
    for (const pid_t pid : started) waitpid(pid, nullptr, 0);
    // The manager leaves the root's properties naming its windows, which are gone. Whoever
    // starts next on this server must not take a window manager to be there: GLUT looks at
    // the window named and ends on the X error.
    if (Display* server = XOpenDisplay(display.c_str())) {
        for (const char* property : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED"}) {
            XDeleteProperty(server, DefaultRootWindow(server),
                            XInternAtom(server, property, False));
        }
        XCloseDisplay(server);
    }
    if (log >= 0) close(log);
    std::error_code ignored;
    if (!home.empty()) std::filesystem::remove_all(home, ignored);
}

pid_t WindowManager::start_in_group(const std::vector<std::string>& command) {
    // Ended at once however the test ends, as in the destructor.
    const pid_t pid = start_process(command, {-1, -1, log}, &environment, {SIGKILL, group});
    if (pid > 0) {
        if (group == 0) group = pid;
        started.push_back(pid);
    }
    return pid;
}

std::string WindowManager::start(const std::string& name) {
    const Kind* kind = kind_named(name);
    if (kind == nullptr) return "no window manager named " + name;
    const char* tmpdir = std::getenv("TMPDIR");
    std::string folder = std::string(tmpdir != nullptr ? tmpdir : "/tmp") + "/" + name + "-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return "cannot make a home for " + name;
    home = folder;
    if (kind->settings_in_home) {
        std::error_code error;
        std::filesystem::copy(std::string(OSTREL_TEST_CONFIG "/") + name, home + "/." + name,
                              std::filesystem::copy_options::recursive, error);
        if (error) return "cannot copy the tests' settings for " + name + ": " + error.message();
    }
    // No one's session bus: xfwm4 gets its own below. GTK's accessibility bridge would start
    // a bus and two daemons of its own.
    environment = environment_with(
        {"DISPLAY=" + display, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
         "XDG_CACHE_HOME=" + home + "/.cache", "XDG_DATA_HOME=" + home + "/.local/share",
         "XDG_STATE_HOME=" + home + "/.local/state", "NO_AT_BRIDGE=1", "DBUS_SESSION_BUS_ADDRESS"});
    log = unnamed_log();
    // A loaded machine takes long to start a manager that loads a theme.
    const auto limit = std::chrono::minutes(2);

    if (kind->needs_bus) {
        int address_pipe[2];
        if (pipe2(address_pipe, O_CLOEXEC) != 0) return "cannot start dbus-daemon: pipe failed";
        const int bus_end = fcntl(address_pipe[1], F_DUPFD, 3);
        close(address_pipe[1]);
        // Its socket in the manager's home; the services it starts stay in its process group.
        const pid_t bus = start_in_group({"dbus-daemon", "--session", "--nofork", "--nosyslog",
                                          "--address=unix:tmpdir=" + home,
                                          "--print-address=" + std::to_string(bus_end)});
        close(bus_end);
        const FirstLine address = bus > 0 ? read_first_line(address_pipe[0], limit) : FirstLine{};
        close(address_pipe[0]);
        if (!address.complete) {
            std::string why = "dbus-daemon did not start";
            if (address.timed_out) why += ": it named no address in time";
            const std::string said = last_line_of(log);
            return said.empty() ? why : why + "; its last line: " + said;
        }
        environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + address.text);
    }

    Display* server = XOpenDisplay(display.c_str());
    if (server == nullptr) return "cannot open the X display " + display;
    const pid_t manager = start_in_group(kind->command);
    // A window of the test's own, managed, tells that the manager has started; the manager's
    // end, that it will not.
    const Window probe =
        XCreateSimpleWindow(server, DefaultRootWindow(server), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(server, probe, PropertyChangeMask);
    XMapWindow(server, probe);
    XFlush(server);
    const int ending = manager > 0 ? int(syscall(SYS_pidfd_open, manager, 0)) : -1;
    const auto deadline = Clock::now() + limit;
    std::string why;
    while (!managed(server, probe)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd events[] = {{ConnectionNumber(server), POLLIN, 0}, {ending, POLLIN, 0}};
        int status = 0;
        if (manager < 0 || waitpid(manager, &status, WNOHANG) == manager) {
            why = manager < 0 ? "cannot start " + name
                              : name + " " + how_it_ended(status) + " before it managed a window";
            started.erase(std::remove(started.begin(), started.end(), manager), started.end());
            break;
        }
        if (left.count() <= 0) {
            why = name + " did not manage a window in " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) +
                  " s";
            break;
        }
        if (XPending(server) == 0) poll(events, ending >= 0 ? 2 : 1, int(left.count()));
        while (XPending(server) > 0) {
            XEvent event;
            XNextEvent(server, &event);
        }
    }
    if (ending >= 0) close(ending);
    XDestroyWindow(server, probe);
    XCloseDisplay(server);
    const std::string said = last_line_of(log);
    if (!why.empty() && !said.empty()) why += "; its last line: " + said;
    return why;
}
