// An X server of the process's own: Xvfb on a display that no other server holds, started on
// first use whatever DISPLAY said, and ended with the process. The display tests start it, so
// that they never draw on, or change, a desktop or another test run's server; tools/with_xvfb
// starts it for the scripts' commands.
#pragma once

#include <string>

// Starts the server on the first call and points DISPLAY at it, for this process and the
// programs it starts. Returns why it could not start ("Xvfb is not installed ...", or "Xvfb did
// not start: " and the last line it wrote); empty when DISPLAY names the private server.
std::string start_private_x_server();
