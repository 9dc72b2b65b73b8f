// A window manager from Debian on an X server of the tests', for the tests of where the viewer's
// window opens and how it starts: openbox, icewm, fluxbox or xfwm4. Each runs in a home of its
// own, made afresh and removed after, so that managers started at once share no settings
// files; xfwm4 with a D-Bus session bus of its own, through which it reaches its settings
// daemon. All that it starts is in one process group, ended with this object, and ends
// with the thread that made it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class WindowManager {
public:
    // The programs that the manager `name` needs, itself first.
    static std::vector<std::string> programs(const std::string& name);

    // Starts `name` on the X server `display` (":3") and waits until it manages windows.
    WindowManager(const std::string& name, const std::string& display);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Empty once it manages windows; else why it does not ("fluxbox exited with status 1
    // before it managed a window; its last line: ...").
    std::string failure;

private:
    std::string start(const std::string& name);
    // Starts one program of the manager's in its process group, with its messages in `log`.
    pid_t start_in_group(const std::vector<std::string>& command);

    std::string display, home;
    std::vector<std::string> environment;
    int log = -1;
    pid_t group = 0;
    std::vector<pid_t> started;
};
