// The test programs' environment, set before any test runs or any program is started.
#include "test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <string>

void keep_files_in_build_tree() {
    const std::string folder = OSTREL_TEST_TMPDIR;
    std::filesystem::create_directories(folder + "/cache");
    setenv("TMPDIR", folder.c_str(), 1);
    setenv("TEST_TMPDIR", folder.c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}
