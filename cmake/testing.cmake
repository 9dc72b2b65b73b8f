# What the tests and the benchmarks can be built with here. The in-process tests need GoogleTest
# alone; the pixel tests tools/ too, and the end-to-end ones X11 with XTEST (on Debian,
# script/bootstrap test installs them all). What is missing leaves its tests out, saying so.
include(CTest)
find_package(X11 QUIET COMPONENTS Xtst Xext)
if(BUILD_TESTING)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    message(WARNING "The tests are left out: GoogleTest not found. On Debian, "
      "script/bootstrap test installs it; -DBUILD_TESTING=OFF builds the viewer alone without "
      "this warning.")
    set(BUILD_TESTING OFF)
  elseif(NOT TARGET render_window)
    message(STATUS "The pixel and end-to-end tests are left out: they need freeglut")
  elseif(NOT X11_Xtst_FOUND)
    message(WARNING "The end-to-end tests are left out: X11's XTEST not found")
  endif()
endif()

# The benchmarks link the libraries of harness/ and the window helper of tools/, none of which
# needs GoogleTest.
find_package(benchmark QUIET)
set(can_bench OFF)
if(benchmark_FOUND AND X11_Xtst_FOUND AND X11_Xext_FOUND AND TARGET render_window)
  set(can_bench ON)
endif()
include(CMakeDependentOption)
cmake_dependent_option(OSTREL_BENCHMARKS "Build the benchmarks in bench/" ON can_bench OFF)
