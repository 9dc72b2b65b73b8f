# CMake toolchain for cross-building 64-bit Windows programs with mingw-w64's compilers: Debian's
# win32-threads variant (x86_64-w64-mingw32-g++-win32), or the plain names that other systems'
# MinGW packages use. Programs link the C and C++ runtimes statically, so an .exe needs no DLL
# beside it beyond Windows' own; and without a link time stamp, so that builds are reproducible.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_target x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${mingw_target}-gcc-win32 ${mingw_target}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${mingw_target}-g++-win32 ${mingw_target}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${mingw_target}-windres windres)
if(NOT CMAKE_CXX_COMPILER)
  message(FATAL_ERROR "No mingw-w64 compiler for ${mingw_target} found (${mingw_target}-g++)")
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Headers and libraries come from the target's tree only, where the compiler finds its own
# Windows libraries (/usr/x86_64-w64-mingw32 on Debian and Arch, its sys-root/mingw on Fedora);
# programs, such as the compilers, from the build machine.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libkernel32.a
  OUTPUT_VARIABLE kernel32 OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${kernel32}")
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find its Windows libraries (libkernel32.a)")
endif()
get_filename_component(kernel32 "${kernel32}" REALPATH)
get_filename_component(mingw_lib "${kernel32}" DIRECTORY)
get_filename_component(mingw_root "${mingw_lib}" DIRECTORY)
set(CMAKE_FIND_ROOT_PATH ${mingw_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
