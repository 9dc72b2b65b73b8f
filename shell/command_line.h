// The viewer's own two options, and what it says about the rest of the command line, which is
// GLUT's.
#pragma once

#include <optional>
#include <string>

// The text of --help: the usage, what the viewer is, what it does with its arguments, the keys,
// each with its words, from the Binding table, and where to read more.
std::string help_text();

// When the first argument is --help (or -h) or --version, writes the help or the version to
// standard output and returns the exit status: 0, or 1 with one line on standard error when
// the text could not be written. Otherwise writes nothing and returns no status.
std::optional<int> answer_own_option(int argc, char** argv);

// Writes one line on standard error for each argument that GLUT has left in argv after
// glutInit: GLUT ignores them, and a typing mistake should not pass unseen.
void report_ignored_arguments(int argc, char** argv);

#if defined(_WIN32)
// freeglut on Windows takes DISPLAY, meant for an X server, for a device name and warns that it
// cannot open it; so the environment's DISPLAY is dropped unless -display asks for a device.
void forget_display_unless_asked(int argc, char** argv);
#endif
