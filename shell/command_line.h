// The viewer's own two options; the rest of the command line is GLUT's.
#pragma once

// When the first argument is exactly --help or --version, writes the usage text or the version
// to standard output and returns true; otherwise writes nothing and returns false.
bool answer_own_option(int argc, char** argv);
