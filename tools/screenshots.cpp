// Renders the pictures in docs/ with the real renderer: each scene in projection 0, and
// scene 1 in each projection, where the unit box 0.3 in front of the eye shows the difference.
// Run through script/screenshots, which gives it a private X server.
#include <exception>
#include <iostream>
#include <string>

#include "png_file.h"
#include "render_window.h"
#include "shell/window.h"
#include "world/scenes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screenshots DIRECTORY\n";
        return 2;
    }
    const std::string directory = argv[1];
    try {
        for (int scene = 0; scene < num_modes; ++scene) {
            save_png(render_scene(scene, 0),
                     directory + "/scene-" + std::to_string(scene) + ".png");
        }
        for (int view = 0; view < num_views; ++view) {
            save_png(render_scene(1, view),
                     directory + "/projection-" + std::to_string(view) + ".png");
        }
    } catch (const std::exception& error) {
        std::cerr << "screenshots: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
