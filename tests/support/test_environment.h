// The test programs' environment, set before any test runs or any program is started.
#pragma once

// Gives the test program, and the programs it starts, a home of their own in OSTREL_TEST_TMPDIR,
// a folder of the build tree: HOME and the XDG folders there (so no one's own settings for
// openbox, valgrind, Mesa or Xlib reach a test), TMPDIR and GoogleTest's TEST_TMPDIR too, and
// Mesa's shader cache off, so that a test run writes nothing outside the build tree. And ends
// the program with whatever started it: ctest, interrupted, ends without ending its tests.
// Called first in main.
void set_up_test_program();
