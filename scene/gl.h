// The platform's OpenGL, GLU and GLUT headers, for every file that draws: Apple's GLUT
// framework on macOS, freeglut everywhere else.
#pragma once

#if defined(__APPLE__)
// Apple marks its OpenGL as deprecated; it is still there and still what the viewer uses.
#define GL_SILENCE_DEPRECATION
#include <GLUT/glut.h>
#else
#if defined(_WIN32)
// Windows' GL/gl.h needs the calling-convention macros that windows.h defines. The build may
// have defined these two already.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#include <GL/glut.h>
#endif
