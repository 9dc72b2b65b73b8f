// Drives the keyboard callback and the frame loop against the recording stand-in, one key at a
// time, and checks after every key that the world and the frame it draws are still sound.
#pragma once

#include <streambuf>
#include <string>

namespace key_stream {

// Back to the state after start-up: scene 0 in projection 0, nothing selected.
void start_over();

// Runs keyboard(key), then one frame, and checks both. Empty when everything holds, else what
// broke. The quit key ends the process, so it must not be pressed.
std::string press(unsigned char key);

// A stream buffer that drops everything: unassigned keys write a line each, which a long
// stream would pour into the log.
class Discard : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

}  // namespace key_stream
