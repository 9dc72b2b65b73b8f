// The test programs' environment, set before any test runs or any program is started.
#include "test_environment.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"

namespace {

// What may be in someone's environment that changes what valgrind, Mesa, libGL, GLUT and Xlib
// do or write: whole families by their first letters, Mesa's driver options (which its
// environment takes by their own names) among them.
const char* const foreign_prefixes[] = {"VALGRIND_",
                                        "MESA_",
                                        "mesa_",
                                        "LIBGL_",
                                        "GALLIUM_",
                                        "GALLIVM_",
                                        "LP_",
                                        "ST_DEBUG",
                                        "NIR_",
                                        "DRI_",
                                        "DRIRC_",
                                        "__GL",
                                        "__EGL",
                                        "EGL_",
                                        "GBM_",
                                        "vblank_mode",
                                        "allow_",
                                        "force_",
                                        "glsl_",
                                        "GLUT_",
                                        "XENVIRONMENT",
                                        "XAPPLRESDIR",
                                        "XFILESEARCHPATH",
                                        "XUSERFILESEARCHPATH",
                                        "XMODIFIERS",
                                        "XCOMPOSEFILE",
                                        "XLOCALEDIR",
                                        "XKB_",
                                        "XAUTHORITY",
                                        "XDG_"};

// Takes every variable that begins with one of foreign_prefixes out of the environment.
void forget_foreign_settings() {
    std::vector<std::string> names;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        for (const char* prefix : foreign_prefixes) {
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
    }
    for (const std::string& name : names) unsetenv(name.c_str());
}

}  // namespace

void set_up_test_program() {
    end_with_starter();
    forget_foreign_settings();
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
    // The machine's own settings only where the tests bring none: openbox's are the tests'.
    setenv("XDG_CONFIG_DIRS", OSTREL_TEST_CONFIG, 1);
    setenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share", 1);
    // Only its owner may use the runtime folder, as with the one a session gives.
    fs::permissions(folder + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}
