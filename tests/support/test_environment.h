// Where the tests, and the programs they start, keep their temporary files and caches.
#pragma once

// Points TMPDIR and GoogleTest's TEST_TMPDIR at OSTREL_TEST_TMPDIR, a folder of the build
// tree, and the caches there too (openbox's through XDG_CACHE_HOME; Mesa's shader cache is
// turned off), so that a test run writes nothing outside the build tree. Called first in main.
void keep_files_in_build_tree();
