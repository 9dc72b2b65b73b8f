# freeglut on Windows. FindGLUT records the library it found in GLUT_glut_LIBRARY_RELEASE there.
# A static one (libglut.a, as script/windows builds it) needs FREEGLUT_STATIC wherever its
# headers are included, and brings its own calls into OpenGL, GDI and the multimedia timer.
if(GLUT_glut_LIBRARY_RELEASE MATCHES "\\.a$" AND NOT GLUT_glut_LIBRARY_RELEASE MATCHES "\\.dll\\.a$")
  set_property(TARGET GLUT::GLUT APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS FREEGLUT_STATIC)
  set_property(TARGET GLUT::GLUT APPEND PROPERTY INTERFACE_LINK_LIBRARIES OpenGL::GL gdi32 winmm)
endif()
