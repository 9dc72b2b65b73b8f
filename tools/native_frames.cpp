// The pictures the native viewer shows after given keys, for the browser test to compare the
// web page with: `native_frames DIRECTORY NAME=KEYS...` writes DIRECTORY/NAME.png for each
// sequence, typed from the start-up state through the viewer's keyboard callback and drawn by
// the real renderer. Run on an X server (script/test-web gives it one).
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include "png_file.h"
#include "render_window.h"
#include "shell/keyboard.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: native_frames DIRECTORY NAME=KEYS...\n";
        return 2;
    }
    const std::string directory = argv[1];
    try {
        for (int i = 2; i < argc; ++i) {
            const std::string sequence = argv[i];
            const size_t equals = sequence.find('=');
            const std::string keys = sequence.substr(equals + 1);
            if (equals == std::string::npos || keys.find('q') != std::string::npos) {
                throw std::runtime_error("not NAME=KEYS without q: " + sequence);
            }
            // Scene 0 in projection 0 with nothing selected, as at start-up.
            render_scene(0, 0);
            for (const char key : keys) keyboard(static_cast<unsigned char>(key), 0, 0);
            save_png(render_current(), directory + "/" + sequence.substr(0, equals) + ".png");
        }
    } catch (const std::exception& error) {
        std::cerr << "native_frames: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
