// The test programs' environment, set before any test runs or any program is started.
#pragma once

// Gives the test program, and the programs it starts, a home of their own in OSTREL_TEST_TMPDIR,
// a folder of the build tree: HOME and the XDG folders there, TMPDIR and GoogleTest's
// TEST_TMPDIR too, and Mesa's shader cache off, so that a test run writes nothing outside the
// build tree; the tests' own openbox settings (XDG_CONFIG_DIRS), and none of the variables by
// which someone sets valgrind, Mesa, libGL, GLUT or Xlib, so that no one's own settings reach
// a test. And ends the program with whatever started it: ctest, interrupted, ends without
// ending its tests.
// Called first in main.
void set_up_test_program();
