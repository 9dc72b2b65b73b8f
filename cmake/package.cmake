# The Debian package (script/package): the viewer's component and Debian's own documents, under
# /usr, with the dependencies that dpkg-shlibdeps reads off the binary's shared libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL viewer debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGE_CONTACT "The Ostrel authors <ostrel@example.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small interactive 3-D scene viewer driven from the keyboard")
set(CPACK_PACKAGE_DESCRIPTION
  "Ostrel shows boxes with six coloured faces and stroke-font labels in one
OpenGL window, each placed by a pin: a position and three angles. Pins can
hang on the faces of a box and follow it. From the keyboard you select a
pin, move and turn it in small steps, pass the objects along from pin to
pin, hang one pin on another's box, and switch among five built-in scenes
and three projections.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
