// Run by the build: records one scene-0 display() through the recording stand-in and writes its
// GL calls as straight-line C++, once as they are and once without the glFlush calls.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "recorded_gl.h"
#include "shell/frame.h"
#include "world/scenes.h"
#include "world/world.h"

namespace {

// One call as a statement. The stand-in keeps every argument as a double, which holds each
// float and enum of these calls exactly; %.9g gives a float back unchanged.
std::string statement(const recorded_gl::Call& call) {
    std::string text = "    " + call.name + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0) text += ", ";
        // The stand-in records the font of a stroke character as 1 for the one font in use.
        if (call.name == "glutStrokeCharacter" && i == 0) {
            text += "GLUT_STROKE_ROMAN";
            continue;
        }
        // The integer literal -0 would be a plain 0; the drawing code passes the float -0.
        if (call.args[i] == 0 && std::signbit(call.args[i])) {
            text += "-0.0";
            continue;
        }
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", call.args[i]);
        text += number;
    }
    return text + ");\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: record_scene_zero OUTPUT.cpp\n";
        return 2;
    }
    mode = 0;
    setup();
    recorded_gl::reset();
    display();
    const std::vector<recorded_gl::Call>& calls = recorded_gl::calls();

    std::string with_flushes, without_flushes;
    int flushes = 0;
    for (const recorded_gl::Call& call : calls) {
        with_flushes += statement(call);
        if (call.name == "glFlush") {
            ++flushes;
        } else {
            without_flushes += statement(call);
        }
    }
    std::ofstream out(argv[1]);
    out << "// Written by harness/record_scene_zero.cpp from one scene-0 display(); the build "
           "makes it again.\n"
           "#include \"scene/gl.h\"\n#include \"scene_zero_calls.h\"\n\n"
           "const int scene_zero_call_count = "
        << calls.size() << ";\nconst int scene_zero_flush_count = " << flushes
        << ";\n\nvoid scene_zero_calls() {\n"
        << with_flushes << "}\n\nvoid scene_zero_calls_without_flushes() {\n"
        << without_flushes << "}\n";
    out.close();
    if (!out) {
        std::cerr << "record_scene_zero: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
