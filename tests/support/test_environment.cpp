// The test programs' environment, set before any test runs or any program is started.
#include "test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "child_process.h"

void set_up_test_program() {
    end_with_starter();
    namespace fs = std::filesystem;
    const std::string folder = OSTREL_TEST_TMPDIR, home = folder + "/home";
    const std::pair<const char*, std::string> folders[] = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_STATE_HOME", home + "/.local/state"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_RUNTIME_DIR", folder + "/runtime"},
        {"TMPDIR", folder},
        {"TEST_TMPDIR", folder},
    };
    for (const auto& [name, path] : folders) {
        fs::create_directories(path);
        setenv(name, path.c_str(), 1);
    }
    // Only its owner may use the runtime folder, as with the one a session gives.
    fs::permissions(folder + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}
