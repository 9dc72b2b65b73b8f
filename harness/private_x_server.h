// An X server of the process's own: Xvfb on a display that no other server holds, started on
// first use whatever DISPLAY said, and ended with the process. The display tests start it, so
// that they never draw on, or change, a desktop or another test run's server; tools/with_xvfb
// starts it for the scripts' commands.
#pragma once

#include <sys/types.h>

#include <string>

// An Xvfb with one screen of `screen_size` ("1280x1024"), ended with this object; a process
// can have several.
class XServer {
public:
    explicit XServer(const std::string& screen_size);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Its display (":3"), for DISPLAY; empty when it did not start.
    const std::string& display() const { return name; }

    // Why it did not start ("Xvfb is not installed ...", or "Xvfb did not start: " and how it
    // ended, with the last line it wrote); empty when it runs.
    std::string failure;

private:
    std::string start(const std::string& screen_size);

    pid_t pid = -1;
    std::string name;
};

// Starts the process's own server, 1280 x 1024, on the first call and points DISPLAY at it, for
// this process and the programs it starts. Returns XServer's failure: empty when DISPLAY names
// the private server.
std::string start_private_x_server();
