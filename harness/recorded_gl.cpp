// The recording stand-in's definitions of the GL, GLU and GLUT entry points.
#include "recorded_gl.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace recorded_gl {
namespace {

// An entry point below appends its call to call_log, then applies the effect it has on the state
// kept here; nothing is drawn. Matrix calls change the top of the stack that glMatrixMode
// selected, glColor3f sets the colour, and glVertex3f stores a transformed point with that colour.
// The state is global, so what one sequence of calls leaves behind is where the next begins, until
// reset() puts it back.
std::vector<Call> call_log;
std::vector<Vertex> vertex_log;
// Neither stack is ever empty: each begins with one matrix and glPopMatrix refuses to take the
// last, so back() is valid everywhere.
std::vector<Matrix> modelview_stack{identity()};
std::vector<Matrix> projection_stack{identity()};
GLenum matrix_mode = GL_MODELVIEW;
std::array<double, 3> colour{1, 1, 1};
Callbacks registered;
TransformListener transform_listener = nullptr;
// The window's viewport, which the stand-in keeps at the window's size.
const GLint viewport[4] = {0, 0, 700, 700};

// Called before the state changes, so Call::modelview is the matrix the call found, not the one it
// made. That is the model-view top even while the projection stack is selected.
void record(const char* name, std::initializer_list<double> args = {}, const char* text = "") {
    call_log.push_back({name, std::vector<double>(args), text, modelview_stack.back()});
}

// Returns a reference, so callers change the stack itself. Any mode but GL_PROJECTION selects the
// model-view stack.
std::vector<Matrix>& current_stack() {
    return matrix_mode == GL_PROJECTION ? projection_stack : modelview_stack;
}

// The depths that every GL offers at least; code that fits them works on any GL. A push beyond
// or a pop below is a fault that a real GL would only flag in glGetError, so here it throws.
const size_t modelview_limit = 32, projection_limit = 2;

std::string current_stack_name() {
    return matrix_mode == GL_PROJECTION ? "projection" : "model-view";
}

// Gives a * b, which applies b to a point first and then a. Element (row, column) lies at column *
// 4 + row. With translations along x by 1 in a and 2 in b, m[12] is a[0] * b[12] + a[12] * b[15] =
// 2 + 1 = 3.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) m[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
        }
    }
    return m;
}

// Multiplies the current matrix on the right, as every GL matrix call does.
void multiply_current(const Matrix& m) {
    Matrix& top = current_stack().back();
    // multiply builds a new matrix, so the top can be an operand and the target at once.
    top = multiply(top, m);
}

// Takes a matrix row by row, as it is written on paper, and stores it by columns: rows[3], the end
// of the first row, goes to m[12].
Matrix from_rows(std::array<double, 16> rows) {
    Matrix m{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) m[column * 4 + row] = rows[row * 4 + column];
    }
    return m;
}

// The last row makes w equal to -z, since the eye looks along negative z. With n = 1 and f = 3 the
// third row is 0, 0, -2, -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
Matrix frustum(double l, double r, double b, double t, double n, double f) {
    return from_rows({2 * n / (r - l), 0, (r + l) / (r - l), 0,        //
                      0, 2 * n / (t - b), (t + b) / (t - b), 0,        //
                      0, 0, -(f + n) / (f - n), -2 * f * n / (f - n),  //
                      0, 0, -1, 0});
}

}  // namespace

Matrix identity() { return from_rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}); }

// Takes the point with w = 1 and leaves out the fourth row and the division by w. That suits a
// matrix whose last row is 0, 0, 0, 1, but not a perspective projection.
std::array<double, 3> transform(const Matrix& m, const std::array<double, 3>& p) {
    std::array<double, 3> out{};
    for (int row = 0; row < 3; ++row) {
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    }
    return out;
}

// The matrix mode, the colour and the registered callbacks go back to their starting values too.
void reset() {
    call_log.clear();
    vertex_log.clear();
    modelview_stack = {identity()};
    projection_stack = {identity()};
    matrix_mode = GL_MODELVIEW;
    colour = {1, 1, 1};
    registered = {};
}

// This is the live log: later GL calls add to it and reset() empties it, so a caller that compares
// two runs must copy the first.
const std::vector<Call>& calls() { return call_log; }

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Call& call : call_log) out.push_back(call.name);
    return out;
}

const std::vector<Vertex>& vertices() { return vertex_log; }
// Refers to the top in place; a push or a pop can leave the reference dangling.
const Matrix& modelview() { return modelview_stack.back(); }
const Matrix& projection() { return projection_stack.back(); }
int modelview_depth() { return static_cast<int>(modelview_stack.size()); }
const Callbacks& callbacks() { return registered; }

void listen_to_transforms(TransformListener listener) { transform_listener = listener; }

}  // namespace recorded_gl

using namespace recorded_gl;

void glMatrixMode(GLenum mode) {
    record("glMatrixMode", {double(mode)});
    matrix_mode = mode;
}

void glLoadIdentity() {
    record("glLoadIdentity");
    current_stack().back() = identity();
}

void glPushMatrix() {
    const size_t limit = matrix_mode == GL_PROJECTION ? projection_limit : modelview_limit;
    // Tested before the call is recorded, so a refused push changes neither log nor stack. The
    // starting matrix counts: 31 pushes fit on the model-view stack and one on the projection
    // stack.
    if (current_stack().size() == limit) {
        throw std::logic_error("glPushMatrix: the " + current_stack_name() +
                               " stack overflows its " + std::to_string(limit) + " matrices");
    }
    record("glPushMatrix");
    // The new top starts as a copy of the old one, so transforms made until the matching pop leave
    // the old one untouched.
    current_stack().push_back(current_stack().back());
}

void glPopMatrix() {
    if (current_stack().size() == 1) {
        throw std::logic_error("glPopMatrix: the " + current_stack_name() +
                               " stack underflows, nothing was pushed");
    }
    record("glPopMatrix");
    current_stack().pop_back();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    record("glTranslatef", {x, y, z});
    multiply_current(from_rows({1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1}));
    if (transform_listener != nullptr) transform_listener("glTranslatef", {x, y, z});
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    record("glRotatef", {angle, x, y, z});
    // The axis may have any length but zero: (0, 0, 2) turns as (0, 0, 1) does.
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    const double ax = x / length, ay = y / length, az = z / length;
    const double radians = angle * M_PI / 180, c = std::cos(radians), s = std::sin(radians);
    // For 90 degrees about z, c is 0 and s is 1, so the first two rows are 0, -1, 0 and 1, 0, 0,
    // and the point (1, 0, 0) goes to (0, 1, 0).
    multiply_current(from_rows(
        {ax * ax * (1 - c) + c, ax * ay * (1 - c) - az * s, ax * az * (1 - c) + ay * s, 0,  //
         ay * ax * (1 - c) + az * s, ay * ay * (1 - c) + c, ay * az * (1 - c) - ax * s, 0,  //
         ax * az * (1 - c) - ay * s, ay * az * (1 - c) + ax * s, az * az * (1 - c) + c, 0,  //
         0, 0, 0, 1}));
    if (transform_listener != nullptr) transform_listener("glRotatef", {angle, x, y, z});
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    record("glScalef", {x, y, z});
    multiply_current(from_rows({x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}));
}

void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    record("glOrtho", {l, r, b, t, n, f});
    // Each range is mapped to -1..1: with l = 0 and r = 700, x becomes x / 350 - 1. The sign of z
    // is turned, so z = -n gives -1 and z = -f gives 1.
    multiply_current(from_rows({2 / (r - l), 0, 0, -(r + l) / (r - l),   //
                                0, 2 / (t - b), 0, -(t + b) / (t - b),   //
                                0, 0, -2 / (f - n), -(f + n) / (f - n),  //
                                0, 0, 0, 1}));
}

void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    record("glFrustum", {l, r, b, t, n, f});
    multiply_current(frustum(l, r, b, t, n, f));
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble n, GLdouble f) {
    record("gluPerspective", {fovy, aspect, n, f});
    // Dividing by 360 halves the angle and turns degrees into radians in one step: fovy = 90 and n
    // = 1 give a top of 1.
    const double top = n * std::tan(fovy * M_PI / 360);
    multiply_current(frustum(-top * aspect, top * aspect, -top, top, n, f));
}

void glBegin(GLenum mode) { record("glBegin", {double(mode)}); }
void glEnd() { record("glEnd"); }

void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    record("glColor3f", {r, g, b});
    colour = {r, g, b};
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    record("glVertex3f", {x, y, z});
    // Transformed at once, so later matrix changes do not move the stored point. The projection is
    // left out.
    vertex_log.push_back({transform(modelview(), {x, y, z}), colour});
}

void glFlush() { record("glFlush"); }
void glClear(GLbitfield mask) { record("glClear", {double(mask)}); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    record("glClearColor", {r, g, b, a});
}
void glShadeModel(GLenum mode) { record("glShadeModel", {double(mode)}); }
void glPolygonMode(GLenum face, GLenum mode) {
    record("glPolygonMode", {double(face), double(mode)});
}
void glDepthFunc(GLenum func) { record("glDepthFunc", {double(func)}); }
void glEnable(GLenum cap) { record("glEnable", {double(cap)}); }
void glDisable(GLenum cap) { record("glDisable", {double(cap)}); }
void glLineWidth(GLfloat width) { record("glLineWidth", {width}); }
void glLightModelfv(GLenum name, const GLfloat* values) {
    // Four values are read whatever `name` is, so the array must hold at least four.
    record("glLightModelfv", {double(name), values[0], values[1], values[2], values[3]});
}
void glMaterialfv(GLenum face, GLenum name, const GLfloat* values) {
    record("glMaterialfv",
           {double(face), double(name), values[0], values[1], values[2], values[3]});
}

// The two matrices, as floats; only those are asked for.
void glGetFloatv(GLenum name, GLfloat* values) {
    record("glGetFloatv", {double(name)});
    const Matrix& matrix = name == GL_PROJECTION_MATRIX ? projection() : modelview();
    for (int i = 0; i < 16; ++i) values[i] = static_cast<GLfloat>(matrix[i]);
}

// The viewport; only that is asked for.
void glGetIntegerv(GLenum name, GLint* values) {
    record("glGetIntegerv", {double(name)});
    for (int i = 0; i < 4; ++i) values[i] = viewport[i];
}

// Where GLUT_STROKE_ROMAN is the address of this variable, only the address matters, so its value
// can stay null.
void* glutStrokeRoman = nullptr;

void glutInitDisplayMode(unsigned int mode) { record("glutInitDisplayMode", {double(mode)}); }
int glutCreateWindow(const char* title) {
    record("glutCreateWindow", {}, title);
    return 7;
}
void glutReshapeWindow(int width, int height) {
    record("glutReshapeWindow", {double(width), double(height)});
}
void glutSetWindow(int window) { record("glutSetWindow", {double(window)}); }
void glutSwapBuffers() { record("glutSwapBuffers"); }
void glutPostRedisplay() { record("glutPostRedisplay"); }

void glutStrokeCharacter(void* font, int character) {
    // Arguments are kept as doubles, so the font pointer is reduced to whether it is the Roman
    // one.
    record("glutStrokeCharacter", {font == GLUT_STROKE_ROMAN ? 1.0 : 0.0, double(character)});
}

// The callback is stored and not called; a test takes it from callbacks() and calls it itself. A
// later registration replaces an earlier one.
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) {
    record("glutKeyboardFunc");
    registered.keyboard = callback;
}
void glutMouseFunc(void (*callback)(int, int, int, int)) {
    record("glutMouseFunc");
    registered.mouse = callback;
}
void glutMotionFunc(void (*callback)(int, int)) {
    record("glutMotionFunc");
    registered.motion = callback;
}
void glutDisplayFunc(void (*callback)()) {
    record("glutDisplayFunc");
    registered.display = callback;
}
void glutIdleFunc(void (*callback)()) {
    record("glutIdleFunc");
    registered.idle = callback;
}
