# What a plain install puts in place is the viewer's component, and the licence and changelog as
# they stand in the doc folder; the Debian package takes its own copyright and changelog
# instead (data/).
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME viewer)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS ostrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's notes, which stripping leaves in the ELF binary; Debian's packages go without.
if(CMAKE_OBJCOPY AND CMAKE_SYSTEM_NAME STREQUAL Linux)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:ostrel>\"
    COMMAND_ERROR_IS_FATAL ANY)")
endif()
install(FILES LICENSE CHANGELOG DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT doc)
