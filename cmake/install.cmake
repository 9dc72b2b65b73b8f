# What a plain install puts in place is the viewer's component, and the licence and changelog as
# they stand in the doc folder; the Debian package takes its own copyright and changelog
# instead (data/).
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME viewer)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# CMake makes the folders that an install needs through mkdir, which the umask narrows (0700
# under umask 077, so that after a sudo cmake --install others could not read the icons, the
# manual page or the menu entry). So each component's first step makes the folders that its
# installs need (install_readable notes them) and that are missing, with the permissions above.
foreach(component viewer doc debian)
  set(code [[
    foreach(folder $<TARGET_PROPERTY:ostrel,OSTREL_INSTALL_FOLDERS_@component@>)
      if(NOT IS_ABSOLUTE "${folder}")
        set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
      endif()
      set(folder "$ENV{DESTDIR}${folder}")
      set(missing)
      while(NOT EXISTS "${folder}")
        list(PREPEND missing "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
      endwhile()
      foreach(made ${missing})
        file(MAKE_DIRECTORY "${made}")
        file(CHMOD "${made}" PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
      endforeach()
    endforeach()]])
  string(REPLACE "@component@" ${component} code "${code}")
  install(CODE "${code}" COMPONENT ${component})
endforeach()
# install() with these arguments, its folder noted for the step above.
function(install_readable)
  cmake_parse_arguments(PARSE_ARGV 0 argument "" "DESTINATION;COMPONENT" "")
  if(NOT argument_COMPONENT)
    set(argument_COMPONENT ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME})
  endif()
  set_property(TARGET ostrel APPEND PROPERTY OSTREL_INSTALL_FOLDERS_${argument_COMPONENT}
    ${argument_DESTINATION})
  install(${ARGV})
endfunction()
install_readable(TARGETS ostrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's notes, which stripping leaves in the ELF binary; Debian's packages go without.
# The binary's folder may be absolute (-DCMAKE_INSTALL_BINDIR=/usr/games).
if(CMAKE_OBJCOPY AND CMAKE_SYSTEM_NAME STREQUAL Linux)
  install(CODE "set(binary \"${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:ostrel>\")
    if(NOT IS_ABSOLUTE \"\${binary}\")
      set(binary \"\${CMAKE_INSTALL_PREFIX}/\${binary}\")
    endif()
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${binary}\" COMMAND_ERROR_IS_FATAL ANY)")
endif()
# A distribution that installs its own copyright file leaves LICENSE out.
option(OSTREL_INSTALL_LICENSE "Install LICENSE in the doc folder" ON)
if(OSTREL_INSTALL_LICENSE)
  install_readable(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT doc)
endif()
install_readable(FILES CHANGELOG DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT doc)
