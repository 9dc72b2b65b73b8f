# How everything is compiled: the C++ standard, the build type, the warnings.

# C++17 at the least; a later standard may be chosen with -DCMAKE_CXX_STANDARD.
set(CMAKE_CXX_STANDARD 17 CACHE STRING "The C++ standard to build with, 17 or later")
if(CMAKE_CXX_STANDARD LESS 17 OR CMAKE_CXX_STANDARD EQUAL 98)
  message(FATAL_ERROR "Ostrel needs C++17 or later; CMAKE_CXX_STANDARD is ${CMAKE_CXX_STANDARD}")
endif()
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
# Optimised, with debugging information, where nothing is chosen: a packager who gives
# CMAKE_CXX_FLAGS or CXXFLAGS and no build type gets those flags alone. The flags that CMake
# starts from on its own (MSVC's) count as none given.
string(STRIP "${CMAKE_CXX_FLAGS}" given_flags)
string(STRIP "${CMAKE_CXX_FLAGS_INIT}" default_flags)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES AND "$ENV{CXXFLAGS}" STREQUAL ""
    AND given_flags STREQUAL default_flags)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
# Only warnings and the standard: optimisation and hardening are the packager's to choose (the
# release preset carries Debian's), and warnings become errors where
# CMAKE_COMPILE_WARNING_AS_ERROR says so. Where the compiler takes GCC's options they come
# first on every compile line, the packager's flags after them, so that a packager's
# -Wno-pedantic or -std=gnu++20 wins; CMake, which still knows the standard, then writes no
# option of its own for it after them.
if(MSVC)
  add_compile_options(/W4)
else()
  set(CMAKE_CXX_FLAGS "-Wall -Wextra -Wpedantic -std=c++${CMAKE_CXX_STANDARD} ${CMAKE_CXX_FLAGS}")
  set(CMAKE_CXX${CMAKE_CXX_STANDARD}_STANDARD_COMPILE_OPTION "")
endif()
# A position-independent executable, where the packager asks for position-independent code (the
# release preset does), needs CMake to know how the linker makes one.
if(CMAKE_POSITION_INDEPENDENT_CODE)
  include(CheckPIESupported)
  check_pie_supported()
endif()
# For clang-tidy (script/lint).
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
# The web page is built small (docs/performance.md has what each choice saves): without C++
# exceptions, which the program neither throws nor catches (and which emscripten's runtime would
# not catch either).
if(EMSCRIPTEN)
  add_compile_options(-fno-exceptions)
endif()
