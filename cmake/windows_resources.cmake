# On Windows the exe carries its icon group, version and manifest (windows/ostrel.rc.in).
enable_language(RC)
set(OSTREL_MANIFEST ${PROJECT_BINARY_DIR}/ostrel.manifest)
configure_file(windows/ostrel.manifest.in ${OSTREL_MANIFEST} @ONLY)
set(OSTREL_ICON_RESOURCE)
if(OSTREL_WINDOWS_ICON)
  set(OSTREL_ICON_RESOURCE "GLUT_ICON ICON \"${OSTREL_WINDOWS_ICON}\"")
endif()
configure_file(windows/ostrel.rc.in ostrel.rc @ONLY)
target_sources(ostrel PRIVATE ${PROJECT_BINARY_DIR}/ostrel.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/ostrel.rc PROPERTIES
  OBJECT_DEPENDS "${OSTREL_WINDOWS_ICON};${OSTREL_MANIFEST}")
