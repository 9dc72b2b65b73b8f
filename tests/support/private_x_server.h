// An X server of the test program's own: Xvfb on a display that no other server holds, started
// on first use whatever DISPLAY said, and stopped when the program ends. So the display tests
// never draw on, or change, a desktop or another test run's server.
#pragma once

#include <string>

// Starts the server on the first call and points DISPLAY at it, for this process and the
// programs it starts. Returns why it could not start ("Xvfb is not installed ..."); empty
// when DISPLAY names the private server.
std::string start_private_x_server();
