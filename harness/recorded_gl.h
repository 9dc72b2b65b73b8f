// A recording stand-in for the GL, GLU and GLUT entry points the viewer calls. It records every
// call with its arguments and keeps the two matrix stacks, so a test can see exact call orders
// and where each vertex lands in eye space.
// glPushMatrix and glPopMatrix throw std::logic_error on a stack overflow or underflow.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace recorded_gl {

struct Call {
    std::string name;
    std::vector<double> args;
    std::string text;                  // the string argument, for glutCreateWindow
    std::array<double, 16> modelview;  // the model-view matrix when the call was made
};

// Column-major, as OpenGL keeps it.
using Matrix = std::array<double, 16>;

struct Vertex {
    std::array<double, 3> eye;     // the vertex after the model-view matrix
    std::array<double, 3> colour;  // the current colour when it was given
};

struct Callbacks {
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*motion)(int, int) = nullptr;
    void (*display)() = nullptr;
    void (*idle)() = nullptr;
};

// Forgets every call and vertex and resets both stacks to one identity matrix each; keeps the
// listener.
void reset();

// Heard after each glTranslatef and glRotatef, once the matrix is changed, with the call's name
// and arguments, as the web build's GL wrappers hear them; null for none.
using TransformListener = void (*)(const char* name, std::initializer_list<float> args);
void listen_to_transforms(TransformListener listener);

const std::vector<Call>& calls();
std::vector<std::string> names();
const std::vector<Vertex>& vertices();
const Matrix& modelview();
const Matrix& projection();
int modelview_depth();  // 1 when nothing is pushed
const Callbacks& callbacks();

Matrix identity();
std::array<double, 3> transform(const Matrix& m, const std::array<double, 3>& point);

}  // namespace recorded_gl
